(* Modula-3 sample (* nested *) still comment *)
MODULE Main EXPORTS Main;
IMPORT IO, Text;
<* INLINE *> PROCEDURE Twice (x: INTEGER): INTEGER =
  BEGIN RETURN 2 * x END Twice;
VAR a := 16_FF; b := 2_101; c := 2_9; d := 12abc; e := 1.5D+3; f := 0.5; g := 007;
    s := "say \"hi\" \\"; t := 'a'; u := '\''; v := 'it''s'; w := "open
begin Begin NIL TRUE Text.Length(s) [1..3] (.x.) x^ # ~ ` 
(* a (* b
   c *) still depth one <* not a pragma
*) done <* pragma (* ignored *>
<* open
   pragma *> x := 10_Z; y := 16_; z := 0x1F
é end
