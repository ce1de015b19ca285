# a comment line
def f(x): # note
DEF Class while If in lambda len range print elif Exec from import
x = 'single' + "double" + '' + ""
s = '''doc
t = """a"b""" + "unterminated
u = 'it''s' "say ""hi""" 'a\'b'
n = 12 + 3.14 + 1e10 + 1E5 + 1..2 + 1.2.3 + 0x1F + $FF + $ + 7L
a[1:2] = {b: c}; d @ e ^ f & g | h ~ i ! j % k ? l \ m `n`
a.b .. c.) <= d <> e < f >= g > h == i != j -= -1
ä é_x _under __init__ continue Continue2
	tab	indented  # and a comment

class C(Base):
