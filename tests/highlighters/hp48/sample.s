* An RPL program
:: DUP #0=case DROP ( a comment
   over two lines ) (x) 'Name NOTcase2DROP ;
  * not a comment here
CODEM
  GOSBVL =POP1 % asm comment
  *label A=0 W // slash comment
  (* block
  still *) comment *) LC(5) 12 /* another
  */ RTNCC !RPL
CODE
* SASM comment line
LBL     A=DAT1  A         operand comment
        RTNCC             no operand, rest is comment
        GOSUB   target    with comment
                                   beyond column 31
  ENDCODE
::
ASSEMBLE
RPL
SEMI
