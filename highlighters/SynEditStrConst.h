/** @file SynEditStrConst.h  Attribute names, language names and file filters of the highlighters.
 */
#pragma once

namespace ql {

// Attribute names: the display name, the key in the attribute list and the registry subkey.
inline constexpr const char* SYNS_AttrASP = "Asp";
// Each text is also the attribute's key and registry subkey, so editing a value moves its stored
// settings: settings kept under the old text are no longer reached through the new one.
inline constexpr const char* SYNS_AttrAsm = "Asm";
inline constexpr const char* SYNS_AttrAsmComment = "Asm comment";
inline constexpr const char* SYNS_AttrAsmKey = "Asm key";
inline constexpr const char* SYNS_AttrAssembler = "Assembler";
inline constexpr const char* SYNS_AttrBlock = "Block";
inline constexpr const char* SYNS_AttrBrackets = "Brackets";
inline constexpr const char* SYNS_AttrCharacter = "Character";
inline constexpr const char* SYNS_AttrClass = "Class";
inline constexpr const char* SYNS_AttrComment = "Comment";
inline constexpr const char* SYNS_AttrCondition = "Condition";
inline constexpr const char* SYNS_AttrDataType = "Data type";
inline constexpr const char* SYNS_AttrDefaultPackage = "Default packages";
inline constexpr const char* SYNS_AttrDir = "Direction";
inline constexpr const char* SYNS_AttrDirective = "Directive";
inline constexpr const char* SYNS_AttrDocumentation = "Documentation";
inline constexpr const char* SYNS_AttrEmbedSQL = "Embedded SQL";
inline constexpr const char* SYNS_AttrEmbedText = "Embedded text";
inline constexpr const char* SYNS_AttrEscapeAmpersand = "Escape ampersand";
inline constexpr const char* SYNS_AttrEvent = "Event";
inline constexpr const char* SYNS_AttrException = "Exception";
inline constexpr const char* SYNS_AttrForm = "Form";
inline constexpr const char* SYNS_AttrFunction = "Function";
inline constexpr const char* SYNS_AttrIcon = "Icon reference";
inline constexpr const char* SYNS_AttrIdentifier = "Identifier";
inline constexpr const char* SYNS_AttrIllegalChar = "Illegal char";
inline constexpr const char* SYNS_AttrInclude = "Include";
inline constexpr const char* SYNS_AttrIndirect = "Indirect";
inline constexpr const char* SYNS_AttrInternalFunction = "Internal function";
inline constexpr const char* SYNS_AttrInvalidSymbol = "Invalid symbol";
inline constexpr const char* SYNS_AttrKey = "Key";
inline constexpr const char* SYNS_AttrLabel = "Label";
inline constexpr const char* SYNS_AttrMacro = "Macro";
inline constexpr const char* SYNS_AttrMarker = "Marker";
inline constexpr const char* SYNS_AttrMessage = "Message";
inline constexpr const char* SYNS_AttrMiscellaneous = "Miscellaneous";
inline constexpr const char* SYNS_AttrNonReservedKeyword = "Non-reserved keyword";
inline constexpr const char* SYNS_AttrNull = "Null";
inline constexpr const char* SYNS_AttrNumber = "Number";
inline constexpr const char* SYNS_AttrOperator = "Operator";
inline constexpr const char* SYNS_AttrPLSQL = "Reserved word (PL/SQL)";
inline constexpr const char* SYNS_AttrPragma = "Pragma";
inline constexpr const char* SYNS_AttrPreprocessor = "Preprocessor";
inline constexpr const char* SYNS_AttrQualifier = "Qualifier";
inline constexpr const char* SYNS_AttrRegister = "Register";
inline constexpr const char* SYNS_AttrReservedWord = "Reserved word";
inline constexpr const char* SYNS_AttrRpl = "Rpl";
inline constexpr const char* SYNS_AttrRplComment = "Rpl comment";
inline constexpr const char* SYNS_AttrRplKey = "Rpl key";
inline constexpr const char* SYNS_AttrSASM = "SASM";
// The capitals differ from "Asm comment" and "Rpl comment", so these names and the keys made from
// them differ in case as well.
inline constexpr const char* SYNS_AttrSASMComment = "SASM Comment";
inline constexpr const char* SYNS_AttrSASMKey = "SASM Key";
inline constexpr const char* SYNS_AttrSQLPlus = "SQL*Plus command";
inline constexpr const char* SYNS_AttrSecondReservedWord = "Second reserved word";
inline constexpr const char* SYNS_AttrSection = "Section";
inline constexpr const char* SYNS_AttrSpace = "Space";
inline constexpr const char* SYNS_AttrSpecialVariable = "Special variable";
inline constexpr const char* SYNS_AttrString = "String";
inline constexpr const char* SYNS_AttrSymbol = "Symbol";
// Unlike the other names of two words, this one has no blank, and it is used exactly as spelt.
inline constexpr const char* SYNS_AttrSyntaxError = "SyntaxError";
inline constexpr const char* SYNS_AttrSystem = "System functions and variables";
inline constexpr const char* SYNS_AttrSystemValue = "System value";
inline constexpr const char* SYNS_AttrText = "Text";
inline constexpr const char* SYNS_AttrUnknownWord = "Unknown word";
inline constexpr const char* SYNS_AttrUser = "User functions and variables";
inline constexpr const char* SYNS_AttrUserFunction = "User functions";
inline constexpr const char* SYNS_AttrValue = "Value";
inline constexpr const char* SYNS_AttrVariable = "Variable";

// Language names and default file filters (each language adds its own pair here).
inline constexpr const char* SYNS_LangCPP = "C++";
// A filter is a display text, then '|', then the patterns actually matched, separated by ';'. The
// comma list in the display text is only shown, so both lists must be kept in step by hand.
// TQuillTableSyn::Finish passes such a filter to SetDefaultFilter.
inline constexpr const char* SYNS_FilterCPP = "C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp";
inline constexpr const char* SYNS_LangHTML = "HTML Document";
// Both extensions are listed, so either spelling matches.
inline constexpr const char* SYNS_FilterHTML = "HTML Document (*.htm,*.html)|*.htm;*.html";

}  // namespace ql
