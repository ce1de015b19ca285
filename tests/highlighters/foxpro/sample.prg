* star comment in the first column
  * not a comment after blanks
x = 2 * 3 && trailing comment
IF a .AND. b .or. .t. .F. .NOT. c .x. .
y = "double" + 'single' + {^2000/01/01} + {open
z = """triple" + "unterminated
w = 'it''s' + ''
n = 1.5e3 + 0x1F + 12f + 1..2 + 1.2.3
@ 1,2 SAY "hi"
a == b >>= c >> d >= e > f <<= g << h <= i < j
! % ( ) + , - / : ; ? [ ] ^ | ~ # $ \ ` }
procedure test
	local m.x, _screen
endproc
x & y &&
SET TALK OFF
USE customer ALIAS cust
ä _msysmenu endscan2
