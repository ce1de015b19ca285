/** @file QuillHighlighterAsm.cpp  Scanning x86 assembly. */
#include "QuillHighlighterAsm.h"

#include "QuillEditStrConst.h"

namespace ql {

namespace {

// The mnemonics are written in lower case and separated by commas. The constructor hands this
// whole string to `FKeywords.AddList` as `tkKey`. A word scanned by `IdentProc` becomes a keyword
// only if it matches an entry in this list.
constexpr std::string_view kMnemonics =
    "aaa,aad,aam,adc,add,and,arpl,bound,bsf,bsr,bswap,bt,btc,btr,bts,call,cbw,cdq,clc,cld,cli,"
    "clts,cmc,cmp,cmps,cmpsb,cmpsd,cmpsw,cmpxchg,cwd,cwde,daa,das,dec,div,emms,enter,f2xm1,fabs,"
    "fadd,faddp,fbld,fbstp,fchs,fclex,fcmovb,fcmovbe,fcmove,fcmovnb,fcmovnbe,fcmovne,fcmovnu,"
    "fcmovu,fcom,fcomi,fcomip,fcomp,fcompp,fcos,fdecstp,fdiv,fdivp,fdivr,fdivrp,femms,ffree,"
    "fiadd,ficom,ficomp,fidiv,fidivr,fild,fimul,fincstp,finit,fist,fistp,fisub,fisubr,fld,fld1,"
    "fldcw,fldenv,fldl2e,fldl2t,fldlg2,fldln2,fldpi,fldz,fmul,fmulp,fnclex,fninit,fnop,fnsave,"
    "fnstcw,fnstenv,fnstsw,fpatan,fprem1,fptan,frndint,frstor,fsave,fscale,fsin,fsincos,fsqrt,"
    "fst,fstcw,fstenv,fstp,fstsw,fsub,fsubp,fsubr,fsubrp,ftst,fucom,fucomi,fucomip,fucomp,"
    "fucompp,fwait,fxch,fxtract,fyl2xp1,hlt,idiv,imul,in,inc,ins,insb,insd,insw,int,into,invd,"
    "invlpg,iret,iretd,iretw,ja,jae,jb,jbe,jc,jcxz,je,jecxz,jg,jge,jl,jle,jmp,jna,jnae,jnb,jnbe,"
    "jnc,jne,jng,jnge,jnl,jnle,jno,jnp,jns,jnz,jo,jp,jpe,jpo,js,jz,lahf,lar,lds,lea,leave,les,"
    "lfs,lgdt,lgs,lidt,lldt,lmsw,lock,lods,lodsb,lodsd,lodsw,loop,loope,loopne,loopnz,loopz,lsl,"
    "lss,ltr,mov,movd,movq,movs,movsb,movsd,movsw,movsx,movzx,mul,neg,nop,not,or,out,outs,outsb,"
    "outsd,outsw,packssdw,packsswb,packuswb,paddb,paddd,paddsb,paddsw,paddusb,paddusw,paddw,pand,"
    "pandn,pavgusb,pcmpeqb,pcmpeqd,pcmpeqw,pcmpgtb,pcmpgtd,pcmpgtw,pf2id,pfacc,pfadd,pfcmpeq,"
    "pfcmpge,pfcmpgt,pfmax,pfmin,pfmul,pfrcp,pfrcpit1,pfrcpit2,pfrsqit1,pfrsqrt,pfsub,pfsubr,"
    "pi2fd,pmaddwd,pmulhrw,pmulhw,pmullw,pop,popad,popaw,popf,popfd,popfw,por,prefetch,"
    "prefetchw,pslld,psllq,psllw,psrad,psraw,psrld,psrlq,psrlw,psubb,psubd,psubsb,psubsw,"
    "psubusb,psubusw,psubw,punpckhbw,punpckhdq,punpckhwd,punpcklbw,punpckldq,punpcklwd,push,"
    "pusha,pushad,pushaw,pushf,pushfd,pushfw,pxor,rcl,rcr,rep,repe,repne,repnz,repz,ret,rol,ror,"
    "sahf,sal,sar,sbb,scas,scasb,scasd,scasw,seta,setae,setb,setbe,setc,sete,setg,setge,setl,"
    "setle,setna,setnae,setnb,setnbe,setnc,setne,setng,setnge,setnl,setnle,setno,setnp,setns,"
    "setnz,seto,setp,setpo,sets,setz,sgdt,shl,shld,shr,shrd,sidt,sldt,smsw,stc,std,sti,stos,"
    "stosb,stosd,stosw,str,sub,test,verr,verw,wait,wbinvd,xadd,xchg,xlat,xlatb,xor";

}  // namespace

// A friend struct, so the table can take the private scan methods by member pointer. The
// function-local static builds the table once, on first use, and shares it across all instances.
struct TQuillAsmTables {
  static const TQuillDispatchTable<TQuillAsmSyn>& Dispatch() {
    using S = TQuillAsmSyn;
    static const TQuillDispatchTable<S> table = [] {
      // `UnknownChar` is the fallback for every byte that no `Set` call below names.
      TQuillDispatchTable<S> t = S::BaseDispatch(&S::UnknownChar);
      // Both '#' and ';' open a comment that runs to the end of the line. A lone '/' needs a
      // second '/' to do the same; see `SlashProc`.
      t.Set("#;", &S::CommentProc)
          .Set('/', &S::SlashProc)
          .Set('"', &S::StringProc)
          .Set("0-9", &S::NumberProc)
          .Set('<', &S::LowerProc)
          .Set('>', &S::GreaterProc)
          .Set("&'()*+.:=^{}-", &S::SymbolChar)
          .Set("!$%,?@[\\]`|~", &S::IdentifierChar)
          .Set(127, 255, &S::IdentifierChar)
          .Set("A-Z_a-z", &S::IdentProc);
      return t;
    }();
    return table;
  }
};

std::string TQuillAsmSyn::ClassLanguageName() { return QLS_LangX86Asm; }

TQuillAsmSyn::TQuillAsmSyn() {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  // Passes `IdentifierAttri` to `BasicKindAttributes` as the attribute for each token kind.
  FKindAttributes = BasicKindAttributes(IdentifierAttri);
  FDefaultAttributes = {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri};
  FKindNames = KindNames;
  FKeywords.AddList(tkKey, kMnemonics);
  // Builds the shared dispatch table here rather than on the first `Next`.
  TQuillAsmTables::Dispatch();
  Finish(QLS_FilterX86Asm);
}

bool TQuillAsmSyn::IsKeyword(const std::string& AKeyword) const {
  return FKeywords.IsKeyword(AKeyword);
}

void TQuillAsmSyn::Next() {
  // `Run` is where the token starts. The chosen method moves `Run` past the token and sets its
  // kind.
  FTokenPos = Run;
  TQuillAsmTables::Dispatch()
      .Call<&TQuillAsmSyn::IdentProc, &TQuillAsmSyn::SpaceProc, &TQuillAsmSyn::SymbolChar>(
          this, UAt(Run));
}

void TQuillAsmSyn::SlashProc() {
  // For example, "// x" is a comment to the end of the line, while "a/b" gives '/' as a
  // one-character symbol.
  if (At(Run + 1) == '/') return CommentProc();
  SymbolChar();
}

void TQuillAsmSyn::StringProc() { QuoteRun('"'); }

/// Digits, '.', hexadecimal letters and the radix letter 'H' ("0FFh", "1.5").
void TQuillAsmSyn::NumberProc() {
  // This is entered only on a digit, so "0FFh" is one number and "FFh" is scanned as an
  // identifier. Because '.' is in the table, "1.5" is also one token.
  static const TQuillCharTable number = QuillCharTable(".0-9A-FHa-fh");
  CharsRun(tkNumber, number);
}

void TQuillAsmSyn::LowerProc() {
  char n = At(Run + 1);
  // "<=" and "<>" become one two-character symbol. Any other '<' is one character on its own.
  Run += n == '=' || n == '>' ? 2 : 1;
  FTokenID = tkSymbol;
}

void TQuillAsmSyn::GreaterProc() {
  // ">=" is one two-character symbol, and any other '>' stands alone.
  Run += At(Run + 1) == '=' ? 2 : 1;
  FTokenID = tkSymbol;
}

// Scans the word and classifies it through `FKeywords`. A word not in the mnemonic list gets the
// buckets' default kind, `tkIdentifier`.
void TQuillAsmSyn::IdentProc() { IdentRun(FKeywords); }

}  // namespace ql
