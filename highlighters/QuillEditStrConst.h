/** @file QuillEditStrConst.h  Attribute names, language names and file filters of the highlighters.
 */
#pragma once

namespace ql {

// Attribute names: the display name, the key in the attribute list and the registry subkey.
inline constexpr const char* QLS_AttrASP = "Asp";
// Attributes are kept sorted by this text, and that order gives each attribute its index in
// GetAttribute. The HTML exporter names its CSS classes a0, a1 and so on by that index, so
// renaming one attribute can renumber the classes of the attributes after it.
inline constexpr const char* QLS_AttrAsm = "Asm";
inline constexpr const char* QLS_AttrAsmComment = "Asm comment";
inline constexpr const char* QLS_AttrAsmKey = "Asm key";
inline constexpr const char* QLS_AttrAssembler = "Assembler";
inline constexpr const char* QLS_AttrBlock = "Block";
inline constexpr const char* QLS_AttrBrackets = "Brackets";
inline constexpr const char* QLS_AttrCharacter = "Character";
inline constexpr const char* QLS_AttrClass = "Class";
// Assign copies an attribute between highlighters only when the names are equal, case included.
// Two languages share the look of "Comment" only if both use this exact spelling.
inline constexpr const char* QLS_AttrComment = "Comment";
inline constexpr const char* QLS_AttrCondition = "Condition";
inline constexpr const char* QLS_AttrDataType = "Data type";
// The stored, sorted and compared value is the text "Default packages", whatever the constant is
// called.
inline constexpr const char* QLS_AttrDefaultPackage = "Default packages";
inline constexpr const char* QLS_AttrDir = "Direction";
inline constexpr const char* QLS_AttrDirective = "Directive";
inline constexpr const char* QLS_AttrDocumentation = "Documentation";
inline constexpr const char* QLS_AttrEmbedSQL = "Embedded SQL";
inline constexpr const char* QLS_AttrEmbedText = "Embedded text";
inline constexpr const char* QLS_AttrEscapeAmpersand = "Escape ampersand";
inline constexpr const char* QLS_AttrEvent = "Event";
inline constexpr const char* QLS_AttrException = "Exception";
inline constexpr const char* QLS_AttrForm = "Form";
inline constexpr const char* QLS_AttrFunction = "Function";
inline constexpr const char* QLS_AttrIcon = "Icon reference";
inline constexpr const char* QLS_AttrIdentifier = "Identifier";
inline constexpr const char* QLS_AttrIllegalChar = "Illegal char";
inline constexpr const char* QLS_AttrInclude = "Include";
inline constexpr const char* QLS_AttrIndirect = "Indirect";
inline constexpr const char* QLS_AttrInternalFunction = "Internal function";
inline constexpr const char* QLS_AttrInvalidSymbol = "Invalid symbol";
inline constexpr const char* QLS_AttrKey = "Key";
inline constexpr const char* QLS_AttrLabel = "Label";
inline constexpr const char* QLS_AttrMacro = "Macro";
inline constexpr const char* QLS_AttrMarker = "Marker";
inline constexpr const char* QLS_AttrMessage = "Message";
inline constexpr const char* QLS_AttrMiscellaneous = "Miscellaneous";
inline constexpr const char* QLS_AttrNonReservedKeyword = "Non-reserved keyword";
inline constexpr const char* QLS_AttrNull = "Null";
inline constexpr const char* QLS_AttrNumber = "Number";
inline constexpr const char* QLS_AttrOperator = "Operator";
inline constexpr const char* QLS_AttrPLSQL = "Reserved word (PL/SQL)";
inline constexpr const char* QLS_AttrPragma = "Pragma";
inline constexpr const char* QLS_AttrPreprocessor = "Preprocessor";
inline constexpr const char* QLS_AttrQualifier = "Qualifier";
inline constexpr const char* QLS_AttrRegister = "Register";
inline constexpr const char* QLS_AttrReservedWord = "Reserved word";
inline constexpr const char* QLS_AttrRpl = "Rpl";
inline constexpr const char* QLS_AttrRplComment = "Rpl comment";
inline constexpr const char* QLS_AttrRplKey = "Rpl key";
inline constexpr const char* QLS_AttrSASM = "SASM";
// This is spelled with a capital C, unlike "Asm comment" and "Rpl comment". Name matching in
// Assign is case-sensitive, so this exact spelling must be kept wherever the name is compared.
inline constexpr const char* QLS_AttrSASMComment = "SASM Comment";
inline constexpr const char* QLS_AttrSASMKey = "SASM Key";
inline constexpr const char* QLS_AttrSQLPlus = "SQL*Plus command";
inline constexpr const char* QLS_AttrSecondReservedWord = "Second reserved word";
inline constexpr const char* QLS_AttrSection = "Section";
inline constexpr const char* QLS_AttrSpace = "Space";
inline constexpr const char* QLS_AttrSpecialVariable = "Special variable";
inline constexpr const char* QLS_AttrString = "String";
inline constexpr const char* QLS_AttrSymbol = "Symbol";
// Unlike the other names, this has no blank between its words. Because the text is also the
// registry subkey, settings saved under it are read back only with this exact spelling.
inline constexpr const char* QLS_AttrSyntaxError = "SyntaxError";
inline constexpr const char* QLS_AttrSystem = "System functions and variables";
inline constexpr const char* QLS_AttrSystemValue = "System value";
inline constexpr const char* QLS_AttrText = "Text";
inline constexpr const char* QLS_AttrUnknownWord = "Unknown word";
inline constexpr const char* QLS_AttrUser = "User functions and variables";
inline constexpr const char* QLS_AttrUserFunction = "User functions";
inline constexpr const char* QLS_AttrValue = "Value";
inline constexpr const char* QLS_AttrVariable = "Variable";

// Language names and default file filters (each language adds its own pair here).
inline constexpr const char* QLS_LangCPP = "C++";
// A filter is a description, a vertical bar, then patterns separated by semicolons; the
// description lists the same patterns with commas. This one gives the patterns *.cpp, *.h and
// *.hpp.
inline constexpr const char* QLS_FilterCPP = "C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp";
inline constexpr const char* QLS_LangPython = "Python";
inline constexpr const char* QLS_FilterPython = "Python files (*.py)|*.py";
inline constexpr const char* QLS_LangTclTk = "Tcl/Tk";
inline constexpr const char* QLS_FilterTclTk = "Tcl/Tk files (*.tcl)|*.tcl";
inline constexpr const char* QLS_LangBatch = "MS-DOS Batch Language";
inline constexpr const char* QLS_FilterBatch = "MS-DOS Batch Files (*.bat)|*.bat";
inline constexpr const char* QLS_LangVisualBASIC = "Visual Basic";
inline constexpr const char* QLS_FilterVisualBASIC = "Visual Basic files (*.bas)|*.bas";
inline constexpr const char* QLS_LangVBSScript = "MS VBScript";
inline constexpr const char* QLS_FilterVBScript = "VBScript files (*.vbs)|*.vbs";
inline constexpr const char* QLS_LangFoxpro = "Foxpro";
inline constexpr const char* QLS_FilterFoxpro = "Foxpro Files (*.prg)|*.prg";
inline constexpr const char* QLS_LangFortran = "Fortran";
inline constexpr const char* QLS_FilterFortran = "Fortran Files (*.for)|*.for";
inline constexpr const char* QLS_LangHTML = "HTML Document";
inline constexpr const char* QLS_FilterHTML = "HTML Document (*.htm,*.html)|*.htm;*.html";
inline constexpr const char* QLS_LangPascal = "ObjectPascal";
// This filter and the PHP filter both list *.inc, so a .inc file matches the patterns of two
// languages.
inline constexpr const char* QLS_FilterPascal =
    "Pascal files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc";
inline constexpr const char* QLS_LangPerl = "Perl";
// Besides *.pl and *.pm, .cgi files are also offered for the Perl highlighter by this filter.
inline constexpr const char* QLS_FilterPerl = "Perl files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi";
inline constexpr const char* QLS_LangSQL = "SQL";
inline constexpr const char* QLS_FilterSQL = "SQL files (*.sql)|*.sql";
inline constexpr const char* QLS_LangJava = "Java";
inline constexpr const char* QLS_FilterJava = "Java files (*.java)|*.java";
inline constexpr const char* QLS_LangJScript = "Javascript";
inline constexpr const char* QLS_FilterJScript = "Javascript files (*.js)|*.js";
inline constexpr const char* QLS_LangPHP = "PHP";
inline constexpr const char* QLS_FilterPHP =
    "PHP files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc";

inline constexpr const char* QLS_LangINI = "INI files";
inline constexpr const char* QLS_FilterINI = "INI Files (*.ini)|*.ini";
inline constexpr const char* QLS_LangInno = "Inno Setup scripts";
inline constexpr const char* QLS_FilterInno = "Inno Setup Script files (*.iss)|*.iss";
inline constexpr const char* QLS_LangCSS = "Cascading Stylesheets";
inline constexpr const char* QLS_FilterCSS = "Cascading Stylesheets (*.css)|*.css";
inline constexpr const char* QLS_LangX86Asm = "x86 Assembly Language";
inline constexpr const char* QLS_FilterX86Asm = "x86 Assembly Files (*.asm)|*.ASM";
inline constexpr const char* QLS_LangHP48 = "HP48";
// The four patterns include the one-letter extensions *.s and *.a.
inline constexpr const char* QLS_FilterHP48 = "HP48 files (*.s,*.sou,*.a,*.hp)|*.s;*.sou;*.a;*.hp";
inline constexpr const char* QLS_LangSML = "Standard ML";
inline constexpr const char* QLS_FilterSML = "Standard ML Files (*.sml)|*.sml";
inline constexpr const char* QLS_LangModula3 = "Modula 3";
inline constexpr const char* QLS_FilterModula3 = "Modula-3 files (*.m3)|*.m3";

}  // namespace ql
