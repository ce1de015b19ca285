/** @file VirtualKeysTest.cpp  Qt key events to virtual keys and back, and menu key sequences. */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <string>

#include "editor/QuillEditKeyCmds.h"
#include "platform/qt/VirtualKeys.h"
#include "platform/qt/VirtualKeysQt.h"

namespace ql {
namespace {

// QS, QC, QA, QK and QM are Qt's Shift, Control, Alt, keypad and Meta flags, as ints so rows can
// OR them.
constexpr TShiftState S = ssShift, C = ssCtrl, A = ssAlt;
constexpr int QS = Qt::ShiftModifier, QC = Qt::ControlModifier, QA = Qt::AltModifier,
              QK = Qt::KeypadModifier, QM = Qt::MetaModifier;

// ShortCutToText can give empty text for some keys; the trace then shows the raw virtual key and
// shift so a failing row can still be identified.
std::string Describe(uint16_t Key, TShiftState Shift) {
  std::string t = ShortCutToText(ShortCut(Key, Shift));
  return t.empty() ? "vk " + std::to_string(Key) + "/" + std::to_string(Shift) : t;
}

struct QtRow {
  int QtKey;
  int QtMods;
  uint16_t Key;
  TShiftState Shift;
};

// Notable rows: shifted punctuation maps back to its digit key, Backtab means Shift+Tab even with
// no Shift flag, the keypad flag is dropped except for keypad digits and +, Meta is dropped, and
// an unknown key gives 0 but keeps its modifiers.
TEST(VirtualKeys, QtKeysTranslate) {
  const QtRow rows[] = {
      {Qt::Key_A, 0, 'A', 0},
      {Qt::Key_Z, QC | QS, 'Z', C | S},
      {'z', QC, 'Z', C},  // lower case, as some input paths report it
      {Qt::Key_0, QC, '0', C},
      {Qt::Key_Exclam, QC | QS, '1', C | S},      // Shift+1 arrives as "!"
      {Qt::Key_ParenRight, QC | QS, '0', C | S},  // Shift+0 as ")"
      {Qt::Key_F1, 0, VK_F1, 0},
      {Qt::Key_F2, QS, VK_F1 + 1, S},
      {Qt::Key_F12, QC, VK_F1 + 11, C},
      {Qt::Key_F24, 0, VK_F24, 0},
      {Qt::Key_Home, 0, VK_HOME, 0},
      {Qt::Key_End, QC | QS, VK_END, C | S},
      {Qt::Key_PageUp, 0, VK_PRIOR, 0},
      {Qt::Key_PageDown, QC, VK_NEXT, C},
      {Qt::Key_Left, 0, VK_LEFT, 0},
      {Qt::Key_Up, QS, VK_UP, S},
      {Qt::Key_Right, QC, VK_RIGHT, C},
      {Qt::Key_Down, 0, VK_DOWN, 0},
      {Qt::Key_Backspace, QA, VK_BACK, A},
      {Qt::Key_Backspace, QA | QS, VK_BACK, A | S},
      {Qt::Key_Tab, 0, VK_TAB, 0},
      {Qt::Key_Backtab, QS, VK_TAB, S},
      {Qt::Key_Backtab, 0, VK_TAB, S},
      {Qt::Key_Return, 0, VK_RETURN, 0},
      {Qt::Key_Enter, QK, VK_RETURN, 0},
      {Qt::Key_Insert, QC, VK_INSERT, C},
      {Qt::Key_Delete, QS, VK_DELETE, S},
      {Qt::Key_Escape, 0, VK_ESCAPE, 0},
      {Qt::Key_Space, 0, VK_SPACE, 0},
      {Qt::Key_BracketLeft, QC, VK_OEM_4, C},
      {Qt::Key_BracketRight, QC, VK_OEM_6, C},
      {Qt::Key_BraceLeft, QC | QS, VK_OEM_4, C | S},
      {Qt::Key_Semicolon, 0, VK_OEM_1, 0},
      {Qt::Key_Colon, QS, VK_OEM_1, S},
      {Qt::Key_Equal, 0, VK_OEM_PLUS, 0},
      {Qt::Key_Comma, 0, VK_OEM_COMMA, 0},
      {Qt::Key_Minus, 0, VK_OEM_MINUS, 0},
      {Qt::Key_Underscore, QS, VK_OEM_MINUS, S},
      {Qt::Key_Period, 0, VK_OEM_PERIOD, 0},
      {Qt::Key_Slash, 0, VK_OEM_2, 0},
      {Qt::Key_QuoteLeft, 0, VK_OEM_3, 0},
      {Qt::Key_Backslash, 0, VK_OEM_5, 0},
      {Qt::Key_Apostrophe, 0, VK_OEM_7, 0},
      {Qt::Key_QuoteDbl, QS, VK_OEM_7, S},
      {Qt::Key_5, QK, VK_NUMPAD0 + 5, 0},
      {Qt::Key_Plus, QK, VK_ADD, 0},
      {Qt::Key_Home, QK, VK_HOME, 0},  // numeric pad without Num Lock
      {Qt::Key_Shift, QS, VK_SHIFT, S},
      {Qt::Key_Control, QC, VK_CONTROL, C},
      {Qt::Key_Alt, QA, VK_MENU, A},
      {Qt::Key_A, QM, 'A', 0},  // Meta is not a modifier of the table
      {Qt::Key_Adiaeresis, 0, 0, 0},
      {Qt::Key_unknown, QC, 0, C},
  };
  for (const QtRow& r : rows) {
    SCOPED_TRACE(QKeySequence(r.QtKey).toString().toStdString() + " mods " +
                 std::to_string(r.QtMods));
    EXPECT_EQ(QtKeyToVirtualKey(r.QtKey, r.QtMods), (TVirtualKey{r.Key, r.Shift}));
  }
}

TEST(VirtualKeys, NativeKeysymHelpsOnlyWhenQtHasNoKey) {
  // The third argument, a native keysym, is used only when Qt's key has no virtual key: it gives C
  // here, is ignored for Key_A, and the keysym in the third call yields 0.
  EXPECT_EQ(QtKeyToVirtualKey(0x0441, QC, 'c'), (TVirtualKey{'C', C}));  // Cyrillic es, keysym c
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_A, QC, 'b'), (TVirtualKey{'A', C}));
  EXPECT_EQ(QtKeyToVirtualKey(0x0441, QC, 0x6d3), (TVirtualKey{0, C}));
}

// What a test sends for a table row must come back as that row, for every default row.
/// Ctrl+digit and Ctrl+Shift+digit (the bookmark keys) come from the physical digit row
/// (X key codes 10..19), whatever character the layout puts there.
TEST(VirtualKeys, CtrlDigitsComeFromTheDigitRowOnAnyLayout) {
  struct Row {
    const char* Name;
    int QtKey;
    int QtMods;
    uint32_t Keysym, ScanCode;
    TVirtualKey Expected;
  };
  const Row rows[] = {
      {"US Ctrl+1", Qt::Key_1, QC, '1', 10, {'1', C}},
      {"AZERTY Ctrl+1 (&)", Qt::Key_Ampersand, QC, '&', 10, {'1', C}},
      {"AZERTY Ctrl+2 (é)", Qt::Key_Eacute, QC, 0xe9, 11, {'2', C}},
      {"AZERTY Ctrl+Shift+0", Qt::Key_0, QC | QS, '0', 19, {'0', C | S}},
      {"German Ctrl+Shift+7 (/)", Qt::Key_Slash, QC | QS, '/', 16, {'7', C | S}},
      {"German Ctrl+Shift+0 (=)", Qt::Key_Equal, QC | QS, '=', 19, {'0', C | S}},
      {"AZERTY & without Ctrl stays its character", Qt::Key_Ampersand, 0, '&', 10, {'7', 0}},
      {"Ctrl+Q, not the digit row", Qt::Key_Q, QC, 'q', 24, {'Q', C}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // Both paths must agree: the plain function given keysym and scan code, and the QKeyEvent
    // overload, which reads them from the event.
    EXPECT_EQ(QtKeyToVirtualKey(r.QtKey, r.QtMods, r.Keysym, r.ScanCode), r.Expected);
    QKeyEvent e(QEvent::KeyPress, r.QtKey, Qt::KeyboardModifiers(r.QtMods), r.ScanCode, r.Keysym,
                0);
    EXPECT_EQ(KeyEventToVirtualKey(e), r.Expected);
  }
}

// Every default shortcut must have a Qt key (nonzero) and map back to the same key and shift, so
// tests can send any default row.
TEST(VirtualKeys, EveryDefaultRowRoundTripsThroughQt) {
  for (const TQuillEditKeyDefault& d : DefaultKeystrokes()) {
    SCOPED_TRACE(Describe(d.Key, d.Shift));
    TQtKey q = VirtualKeyToQtKey(d.Key, d.Shift);
    ASSERT_NE(q.Key, 0);
    EXPECT_EQ(QtKeyToVirtualKey(q.Key, q.Modifiers), (TVirtualKey{d.Key, d.Shift}));
  }
}

TEST(VirtualKeys, EveryTranslatableKeyRoundTrips) {
  int keys = 0;
  // Every virtual key 1..255 with four modifier sets; untranslatable pairs are skipped, and keys
  // counts each key that translates without modifiers.
  for (uint16_t vk = 1; vk <= 0xFF; ++vk) {
    for (TShiftState sh : {TShiftState(0), S, TShiftState(C | A), TShiftState(S | C | A)}) {
      TQtKey q = VirtualKeyToQtKey(vk, sh);
      if (!q.Key) continue;
      keys += sh == 0;
      SCOPED_TRACE(Describe(vk, sh));
      EXPECT_EQ(QtKeyToVirtualKey(q.Key, q.Modifiers), (TVirtualKey{vk, sh}));
    }
  }
  // More than 100 keys must translate, so the loop cannot pass by skipping nearly everything.
  EXPECT_GT(keys, 100);
  EXPECT_EQ(VirtualKeyToQtKey(VK_TAB, S), (TQtKey{Qt::Key_Backtab, QS}));
  EXPECT_EQ(VirtualKeyToQtKey(0xFF, C), (TQtKey{0, 0}));
}

/// Records the virtual key of every key press it receives.
class KeyRecorder : public QWidget {
 public:
  TVirtualKey Last;
  int Presses = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // The native virtual key is passed as the keysym, as in the layout tests above.
    Last = QtKeyToVirtualKey(e->key(), int(e->modifiers()), e->nativeVirtualKey());
    ++Presses;
  }
  // Returning false keeps Tab and Backtab as key presses instead of focus moves.
  bool focusNextPrevChild(bool) override { return false; }  // keep Tab and Backtab
};

TEST(VirtualKeys, KeyClicksReachTheirDefaultCommand) {
  TQuillEditKeyStrokes keys;
  keys.ResetDefaults();
  KeyRecorder w;
  for (const TQuillEditKeyDefault& d : DefaultKeystrokes()) {
    SCOPED_TRACE(Describe(d.Key, d.Shift));
    TQtKey q = VirtualKeyToQtKey(d.Key, d.Shift);
    int before = w.Presses;
    QTest::keyClick(&w, Qt::Key(q.Key), Qt::KeyboardModifiers(q.Modifiers));
    // keyClick also presses the modifiers, so Last holds the final press, the key itself.
    ASSERT_GT(w.Presses, before);  // the modifiers are pressed first, the key last
    TQuillEditKeyTranslator t;
    void* data = nullptr;
    // A fresh translator per row, so no remembered key from an earlier click forms a chord.
    EXPECT_EQ(t.TranslateKeyCode(keys, w.Last.Key, w.Last.Shift, data), d.Command);
  }
}

struct MenuRow {
  const char* Sequence;  // as Qt writes it
  TShortCut SC;
};

TEST(VirtualKeys, MenuShortcutsConvertToKeySequences) {
  const MenuRow rows[] = {
      {"Ctrl+N", TShortCut(scCtrl | 'N')},
      {"Ctrl+Shift+Z", TShortCut(scCtrl | scShift | 'Z')},
      {"Alt+F4", TShortCut(scAlt | (VK_F1 + 3))},
      {"F4", TShortCut(VK_F1 + 3)},
      {"Ctrl+F3", TShortCut(scCtrl | (VK_F1 + 2))},
      {"Shift+F2", TShortCut(scShift | (VK_F1 + 1))},
      {"Ctrl+F12", TShortCut(scCtrl | (VK_F1 + 11))},
      {"Ctrl+]", TShortCut(scCtrl | VK_OEM_6)},
      {"Ctrl+[", TShortCut(scCtrl | VK_OEM_4)},
      {"Alt+C", TShortCut(scAlt | 'C')},
      {"Shift+Tab", TShortCut(scShift | VK_TAB)},
      {"Ctrl+Del", TShortCut(scCtrl | VK_DELETE)},
      {"Alt+Backspace", TShortCut(scAlt | VK_BACK)},
      {"PgDown", VK_NEXT},
  };
  for (const MenuRow& r : rows) {
    SCOPED_TRACE(r.Sequence);
    // Each shortcut must give this exact portable text, and parsing that text must give the
    // shortcut back.
    QKeySequence seq = ShortCutToKeySequence(r.SC);
    EXPECT_EQ(seq.toString(QKeySequence::PortableText).toStdString(), r.Sequence);
    EXPECT_EQ(KeySequenceToShortCut(QKeySequence(QString::fromLatin1(r.Sequence))), r.SC);
  }
  // No shortcut, or a key with no Qt key, gives an empty sequence; an empty sequence gives
  // shortcut 0.
  EXPECT_TRUE(ShortCutToKeySequence(0).isEmpty());
  EXPECT_TRUE(ShortCutToKeySequence(scCtrl | 0xFF).isEmpty());
  EXPECT_EQ(KeySequenceToShortCut(QKeySequence()), 0);
}

}  // namespace
}  // namespace ql
