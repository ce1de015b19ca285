-- a line comment
/* block */ select * from t -- all
/* open block

   still open */ SELECT a, "plain name", "doubled ""pair"" x" FROM users;
SELECT "esc\"aped", "open name
insert into t values ('it''s', 'open string

still open', 'x');
''
'open
' closes at once
update t set n = n + 1.5 - 1-2 where x=1..2 and a<>b and c <= d and e >= f;
select @var, :host, #tmp, $x, \ `b` ü, @@rowcount, rem not a comment
a != b; a %= 2; a *= 3; a ^= 4; a && b; a &= b; a & b; a ++ b; a += 1;
a / b; a /= b; a << b; a <<= b; a == b; a => b; a >> b; a || b; a |= b; a | b;
create table x_1 (id int, name varchar(10), note text) ; go
