// line comment
/* block */ var x = new Array(); /* open

   still open */ if (document.forms.length) window.alert("hi");
var s = 'single "inner"', d = "double 'inner'", o = 'open " not closed
var e = "esc\" ends";
t = """triple""";
x = 1.5e3 + 10 + 1..2 + #13 + $1F + $ + #;
a && b; a &= b; a & b; a %= b; a % b; a *= b; a * b; a++; a += 1; a + b;
a--; a -= 1; a->b; a - b; a...b; a.b; a || b; a |= b; a | b; a / b; a /= b;
a == b; a <= b; (a) [b] {c} ; , : ! ~ = < >
? @ \ ^ ` ü
VAR Var LN2 LN3 ln10 SQRT1_2 getTimezoneOffset onMouseOver _private x1
