// user settings
/* a block comment
   spans lines

   until here */ int x;
/* closed */ /**/ /*/ still open
*/
#include <stdio.h> // trailing comment
#define ADD(a, b) \
  ((a) + (b))
#define TWO \

int after;
#if 0 /* start
end */ x
#define X /* c */ 1 /* open
*/
#define Y \
/* doc */ 2
#define Z \
// note
#pragma once\t \z
	char *s = "tab\t \"quoted\" \\";
char c = '\''; char d = '\\'; char e = 'x';
"unterminated \"
'open
a = 0x1FUL + 017 + 3.14 + 1e10 + 1e-5 + 10u + 2L + 0XABCDEFul + 1.5f + 1..2;
IF If if else while __int64 _asm wchar_t reinterpret_cast Int64 x1_y2 _
a->b >>= 2; p++ + --q; a.b ... c::d ?:
! != % %= & && &= ( ) * *= + ++ += , - -- -= -> . ... / /= : :: ;
< << <<= <= = == > >> >>= >= ? [ ] ^ ^= { } | || |= ~
@ $ \ ` é
	 
