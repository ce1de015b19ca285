# comment line
set x 5 ;# c
expr $a / 2
proc MyProc {a b} {
    puts "hello $a"
    return [expr {$a + 1.5e3}]
}
if {$x == 1} then { puts "" } else { puts """triple" }
// slash comment
/* star symbol
#* also a symbol
foreach item $list { lappend out $item }
tk_bisque TK_Bisque pkg_mkindex tkerror Tk_Dialog2 set_x
string "unterminated
1..2 3.4.5 6e7 0x10 .5
	tab	indented
a(b) c[d] e,f @g ä

