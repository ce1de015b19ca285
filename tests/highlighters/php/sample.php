<?php
// line comment
# hash comment
/* block */ $name = 'multi
line'; $x = "double \"quoted\" $name
still string \\" . 'done';
/* open block

   still open */ echo ECHO Print __FILE__ __line__ $_SERVER['x'];
$s = '';
$e = 'no \escapes'; $t = "a\\"; $u = "";
$n = 0x1F + 12L + 3.14 + 1-2 + 1..2;
@foo(); a && b; a &= b; a & b; a == b; a => b; a = b; a >= b; a >> b; a > b;
a <<= b; a << b; a <= b; a < b; a-- - a; a -= 1; a->b; a *= 2; a * 2; a != b; !a;
a |= b; a || b; a | b; a++ + a; a += 1; a %= 2; a % 2; a ^= 1; a ^ 1; a / b; a /= b;
a.b, c: d; e ? f : g; (h)[i]{j} ~k; \ ` ü
function f($a) { if ($a) return true; else return false; } ?>
$open = "over

two lines";
