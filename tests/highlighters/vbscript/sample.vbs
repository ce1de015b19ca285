' VBScript keeps only a short list of keywords
Option Explicit
Dim fso, s ' text
Set fso = CreateObject("Scripting.FileSystemObject")
Rem not a comment: Rem is a keyword
Sub Greet(ByVal name, Byref count)
	MsgBox "Hello, " & name & """!"
End Sub
If x <= 1 And y <> 2 Or Not z >= 3 Then ReDim a(10) Else Print x
d = #2000-01-01# + 1.5e3
x = a \ b ? c ! d @ e % f $ g [h] | ~ ` ä
property Let Get Wend While Xor Eqv Imp Is Mod
