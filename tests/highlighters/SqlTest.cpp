/** @file SqlTest.cpp  SQL dialects: their words, identifier characters, ':' and '@', and what
 * changing the dialect does. */
#include <gtest/gtest.h>

#include "HighlighterTestSupport.h"
#include "QuillHighlighterSQL.h"
#include "QuillTokenDump.h"

namespace ql {
namespace {

using S = TQuillSQLSyn;

// Counts the attribute-change notifications sent to the hooked event.
struct Counter : TObject {
  int Calls = 0;
  void Notify(TObject*) { ++Calls; }
  TNotifyEvent Event() { return TNotifyEvent::Bind<&Counter::Notify>(this); }
};

// Each row sets a dialect on one shared highlighter and compares the dump of one line. The dump
// gives every token as {kind}text and ends with the range state after the line.
TEST(Sql, DialectsReadWordsColonAndAt) {
  struct Row {
    TSQLDialect Dialect;
    const char* Line;
    const char* Dump;
  };
  // Oracle reads REM and remark as a whole-line comment, while Sybase reads rem as an identifier.
  // ':' starts a variable in Oracle and Ingres; '@' starts one in MSSQL7, Ingres and the standard
  // dialect. MSSQL7 takes only listed @@ names as functions. '#' continues an Oracle identifier.
  const Row rows[] = {
      {sqlOracle, "REM anything 'x", "{tkComment}REM anything 'x  @rsUnknown\n"},
      {sqlOracle, "remark", "{tkComment}remark  @rsUnknown\n"},
      {sqlSybase, "rem x", "{tkIdentifier}rem{tkSpace} {tkIdentifier}x  @rsUnknown\n"},
      {sqlOracle, ":name @script",
       "{tkVariable}:name{tkSpace} {tkSymbol}@{tkIdentifier}script  @rsUnknown\n"},
      {sqlMSSQL7, "@name @@ROWCOUNT @@NOSUCH",
       "{tkVariable}@name{tkSpace} {tkFunction}@@ROWCOUNT{tkSpace} {tkIdentifier}@@NOSUCH  "
       "@rsUnknown\n"},
      {sqlMSSQL7, ":x", "{tkSymbol}:{tkIdentifier}x  @rsUnknown\n"},
      {sqlMySQL, "@x :y",
       "{tkSymbol}@{tkIdentifier}x{tkSpace} {tkSymbol}:{tkIdentifier}y  @rsUnknown\n"},
      {sqlIngres, "@x :y", "{tkVariable}@x{tkSpace} {tkVariable}:y  @rsUnknown\n"},
      {sqlStandard, "@x :y", "{tkVariable}@x{tkSpace} {tkSymbol}:{tkIdentifier}y  @rsUnknown\n"},
      {sqlOracle, "NUMBER ZERO_DIVIDE ABS INSERTING BEGIN DESCR x#1",
       "{tkDatatype}NUMBER{tkSpace} {tkException}ZERO_DIVIDE{tkSpace} {tkFunction}ABS{tkSpace} "
       "{tkDefaultPackage}INSERTING{tkSpace} {tkPLSQL}BEGIN{tkSpace} {tkSQLPlus}DESCR{tkSpace} "
       "{tkIdentifier}x#1  @rsUnknown\n"},
      {sqlInterbase6, "blob Gen_Id", "{tkDatatype}blob{tkSpace} {tkFunction}Gen_Id  @rsUnknown\n"},
      {sqlIngres, "float4 _date", "{tkDatatype}float4{tkSpace} {tkFunction}_date  @rsUnknown\n"},
  };
  // One instance serves every row, so each SetSQLDialect must fully replace the tables of the
  // previous dialect.
  S h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Line);
    h.SetSQLDialect(r.Dialect);
    EXPECT_EQ(QuillDumpTokens(h, r.Line), r.Dump);
  }
}

// SELECT matches in any letter case in all seven dialects; one letter more or fewer does not
// match.
TEST(Sql, SelectIsAKeywordInEveryDialect) {
  S h;
  for (TSQLDialect d :
       {sqlStandard, sqlInterbase6, sqlMSSQL7, sqlMySQL, sqlOracle, sqlSybase, sqlIngres}) {
    SCOPED_TRACE(d);
    h.SetSQLDialect(d);
    EXPECT_TRUE(h.IsKeyword("SELECT"));
    EXPECT_TRUE(h.IsKeyword("select"));
    EXPECT_FALSE(h.IsKeyword("selects"));
    EXPECT_FALSE(h.IsKeyword("sel"));
  }
  h.SetSQLDialect(sqlOracle);
  EXPECT_TRUE(h.IsKeyword("NUMBER"));  // a data type
  EXPECT_FALSE(h.IsKeyword("REM"));    // a comment word
  EXPECT_FALSE(h.IsKeyword("DESCR"));  // an SQL*Plus command
}

// The default dialect is Sybase. Setting the current dialect again sends nothing, and each real
// change sends exactly one notification and swaps the comment words and identifier characters.
TEST(Sql, ChangingTheDialectRebuildsAndNotifiesOnce) {
  S h;
  EXPECT_EQ(h.SQLDialect(), sqlSybase);
  Counter editor;
  h.HookAttrChangeEvent(editor.Event());
  h.SetSQLDialect(sqlSybase);
  EXPECT_EQ(editor.Calls, 0);
  h.SetSQLDialect(sqlOracle);
  EXPECT_EQ(editor.Calls, 1);
  EXPECT_EQ(QuillDumpTokens(h, "rem"), "{tkComment}rem  @rsUnknown\n");
  // '#' is an identifier character under Oracle but not under Sybase; '@' is one under MSSQL7.
  EXPECT_TRUE(h.GetIdentChars()['#']);
  h.SetSQLDialect(sqlSybase);
  EXPECT_EQ(editor.Calls, 2);
  EXPECT_EQ(QuillDumpTokens(h, "rem"), "{tkIdentifier}rem  @rsUnknown\n");
  EXPECT_FALSE(h.GetIdentChars()['#']);
  h.SetSQLDialect(sqlMSSQL7);
  EXPECT_TRUE(h.GetIdentChars()['@']);
  // h was declared before editor and so outlives it, which is why the hook is removed here.
  h.UnhookAttrChangeEvent(editor.Event());
}

// One sample per token kind under Oracle; each first token must map to that exact attribute
// member, and a lone '#' counts as an identifier.
TEST(Sql, TokenKindsMapToAttributes) {
  S h;
  h.SetSQLDialect(sqlOracle);
  test::ExpectFirstTokenAttributes(h, {{"--", h.CommentAttri},
                                       {"CLOB", h.DataTypeAttri},
                                       {"UPDATING", h.DefaultPackageAttri},
                                       {"NO_DATA_FOUND", h.ExceptionAttri},
                                       {"SYSDATE", h.FunctionAttri},
                                       {"x", h.IdentifierAttri},
                                       {"#", h.IdentifierAttri},
                                       {"TABLE", h.KeyAttri},
                                       {"1", h.NumberAttri},
                                       {"LOOP", h.PLSQLAttri},
                                       {" ", h.SpaceAttri},
                                       {"DISC", h.SQLPlusAttri},
                                       {"'s'", h.StringAttri},
                                       {";", h.SymbolAttri},
                                       {":v", h.VariableAttri}});
}

}  // namespace
}  // namespace ql
