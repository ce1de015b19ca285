#!/usr/bin/perl
use strict; use warnings;
my $x = 5; # set
print "a \"quoted\" $x\n", 'lit\'eral', 'x';
print "esc\\", "open
$_ $& $^W $^ $#list $1 $^Z @ARGV %INC %ENV $ENV @list %hash
$a eq $b; $a EQ $b; $a cmp $b and not $c or xor;
if ($x == 1) { x } elsif ($x != 2) { $y =~ s/a/b/; }
$s .= "x" x 3; $x = 0x1F + 1_000 + 3.14 + 1e-5 + .5; @r = (1..10, 1...2);
$h->{a} = $a ** 2; $a **= 2; $a <=> $b; $a << 2; $a <<= 1; $a >>= 1; $a >> 1;
$a && $b; $a &&= 1; $a & 1; $a &= 1; $a || $b; $a ||= 1; $a | 1; $a |= 1;
$a ^ 1; $a ^= 1; $a++; $a--; $a += 1; $a -= 1; $a *= 2; $a /= 2; !$a; $a !~ /x/;
Foo::bar(); %= 1; x= 2; $a => 1; `ls`; ü; ; , ?
%
x
"""triple""" 'open
$ENV{HOME} $FORMAT_LINE_BREAK_CHARACTERS $SYSTEM_FD_MAX diagnostics locale sigtrap
