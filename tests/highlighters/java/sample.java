// line comment
/** doc */ int x; /* block */ Int y;
/* open block

   still open */ class A$b extends _C implements D {
/** open doc
 * @param x
 */ public static void main(String[] args) {
/**/ still a doc comment
*/ char c = 'c', e = '\'', s = '\\';
  String t = "say \"hi\"", u = "esc\\", v = "open
  String w = """triple""";
  long n = 0x1FL + 12L + 3.5e10 + 1-2 + 1..2;
  a >>>= 2; a >>> 1; a >>= 1; a >> 1; a >= 1; a > 1; a <<= 1; a << 1; a <= 1; a < 1;
  a && b; a &= b; a & b; a == b; a = b; a-- - --a; a -= 1; a *= 2; a * 2; a != b; !a;
  a |= b; a || b; a | b; a++ + ++a; a += 1; a.b; c ? d : e; a %= 2; a % 2; a ^= 1; a ^ 1;
  a / b; a /= b; x[0] = ~y; @Override # , \ ` ü
  synchronized (this) { return null; } // true false
}
