(* Standard ML sample *)
structure Queue :> QUEUE = struct
  datatype 'a t = Q of 'a list * 'a list
  fun push (x, Q (f, b)) = Q (f, x :: b)
  val c = #"a" and d = #"\" and e = #"'"
  val bad = #a ^ #"ab" @ #"
  val s = "a \" b" ^ """triple" "open
  val n = 1..2 + 3.5e10 - 0x1F * 12L / ~4
  fun f x = if x <= 0 then raise Empty else x ; (* (* unclosed
  val r = {a = 1, b = [2]} handle _ => !r $ % & ? ` | \ £ é
END andalso ORELSE Fn
