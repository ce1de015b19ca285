; x86 assembly sample
# hash comment
        .model small
start:  MOV  ax, 0FFh        ; load
        mov  BX, [si+12]     // slash comment
        add  eax, 1.5
        Jnz  @@loop
        cmp  al, 'a'
        db   "hello", 0Dh, 0Ah, "$"
        db   """triple" "open
x = a <= b <> c < d >= e > f / g & h
!$%,?@[\]`|~^{}*+-.:=()
        fld1
        f2xm1 fldl2e eax_1 _start
        pf2id 9abc 1x
