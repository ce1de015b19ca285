// line comment
{ brace comment } (* paren comment *) {}
{ open brace

  still open }
(* open paren
   still *) x
(*
*)
unit Sample;
interface
type
  TFoo = class(TObject)
    property Items: Integer read GetItems write SetItems default 0;
    property Name: string index 1 read FName implements IName;
  end;
  procedure Run; overload; reintroduce;
var read, write: Integer;
implementation
const S = 'it''s'#13#10'x'; H = $1F; D = $; N = 1.5E3; R = 1..9;
  E = 2.5e+1; Q = 'open
begin
  x := a <= b; y := a <> b; z := a >= b; p := @@q; o := @r;
  a[(.1.)] := b^; c := d.e; f := g / h; if x < y then
  q := x > y; r := s.  t;
  BEGIN End1 end_x Begin end;
asm
  mov eax, 1 { c } (* d *) // e
  {open
  still}
  push ebx
end;
  ident _under x1 | ~ ü
end.
