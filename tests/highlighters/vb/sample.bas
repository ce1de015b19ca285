Attribute VB_Name = "Module1"
' a comment line
Option Explicit
Dim s As String ' text
DIM t as string
d = #1/1/2000# + #unterminated
x = "a ""quoted"" word" & """triple"
If x <= 1 And y <> 2 Or z >= 3 Then y = x < 2 > 1
n = 1.5E3 + 12 + 1..2 + &H1F
Print a(1), b: c; d = e ^ f {g} h * i / j - k + l
Rem not a comment _under \ $ ? ! @ % [ ] | ~ ` ä
End With
	Sub Main()
createobject CreateObject2 filedatetime
