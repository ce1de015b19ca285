/** @file QuillEditTypes.h  Types shared by the editor control, its undo list and its helpers. */
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/base/SysUtils.h"

namespace ql {

/// A small set of enumeration members, one bit per member (the classic "set of").
template <typename E, typename Bits = uint32_t>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Members) {
    for (E m : Members) FBits |= Bit(m);
  }
  static constexpr TSet FromBits(Bits Value) {
    TSet s;
    s.FBits = Value;
    return s;
  }
  constexpr Bits Value() const { return FBits; }
  constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TSet& Include(E m) {
    FBits |= Bit(m);
    return *this;
  }
  constexpr TSet& Exclude(E m) {
    FBits &= static_cast<Bits>(~Bit(m));
    return *this;
  }
  constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
  constexpr TSet operator-(TSet o) const { return FromBits(FBits & static_cast<Bits>(~o.FBits)); }
  constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
  constexpr TSet operator+(E m) const { return FromBits(FBits | Bit(m)); }
  constexpr TSet operator-(E m) const { return FromBits(FBits & static_cast<Bits>(~Bit(m))); }
  constexpr TSet& operator+=(TSet o) { return *this = *this + o; }
  constexpr TSet& operator-=(TSet o) { return *this = *this - o; }
  friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }

 private:
  static constexpr Bits Bit(E m) { return static_cast<Bits>(Bits(1) << static_cast<unsigned>(m)); }
  Bits FBits = 0;
};

/// An editor position: x the 1-based byte column (a tab is one position), y the 1-based line.
using TBufferCoord = TPoint;

enum TQuillEditorOption : uint8_t {
  eoAltSetsColumnMode,   ///< Alt held while selecting with the mouse selects a column block
  eoAutoIndent,          ///< a new line takes the indentation of the line above
  eoDragDropEditing,     ///< a selection can be dragged with the mouse
  eoDropFiles,           ///< the control accepts files dropped from the desktop
  eoHalfPageScroll,      ///< page keys and Ctrl+wheel move half a page
  eoKeepCaretX,          ///< vertical moves return to the column the caret left
  eoNoCaret,             ///< the caret is not shown
  eoNoSelection,         ///< nothing can be selected
  eoScrollByOneLess,     ///< page moves keep one line of context
  eoScrollPastEof,       ///< the last line can scroll to the top
  eoScrollPastEol,       ///< the caret may go beyond the end of a line
  eoShowScrollHint,      ///< dragging the vertical thumb shows the top line
  eoSmartTabs,           ///< Tab aligns with the next word of the line above
  eoTabsToSpaces,        ///< stored only: Tab always inserts spaces
  eoTrimTrailingSpaces,  ///< lines written by edits lose their trailing spaces
};
using TQuillEditorOptions = TSet<TQuillEditorOption, uint16_t>;

/// The control's default options (value 31750).
constexpr TQuillEditorOptions QUILLEDIT_DEFAULT_OPTIONS{
    eoAutoIndent, eoDragDropEditing, eoScrollPastEol,     eoShowScrollHint,
    eoSmartTabs,  eoTabsToSpaces,    eoTrimTrailingSpaces};
static_assert(QUILLEDIT_DEFAULT_OPTIONS.Value() == 31750);

enum TQuillSelectionMode : uint8_t {
  smNormal,  ///< from one position to another through the text
  smLine,    ///< whole lines
  smColumn,  ///< a rectangle: the same columns on every line of the block
};

enum TQuillStateFlag : uint8_t {
  sfCaretChanged,
  sfScrollbarChanged,
  sfLinesChanging,
  sfIgnoreNextChar,
  sfCaretVisible,
  sfDblClicked,
  sfPossibleGutterClick,
  sfWaitForDragging,
  sfInsideRedo,
};
using TQuillStateFlags = TSet<TQuillStateFlag, uint16_t>;

enum TQuillStatusChange : uint8_t {
  scAll,
  scCaretX,
  scCaretY,
  scLeftChar,
  scTopLine,
  scInsertMode,
  scModified,
  scSelection,
  scReadOnly,
};
using TQuillStatusChanges = TSet<TQuillStatusChange, uint16_t>;

enum TQuillEditCaretType : uint8_t { ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock };

enum TQuillChangeReason : uint8_t {
  crInsert,
  crPaste,
  crDragDropInsert,
  crDeleteAfterCursor,
  crDelete,
  crLineBreak,
  crIndent,
  crUnindent,
  crSilentDelete,
  crSilentDeleteAfterCursor,
  crNothing,
  /// Trailing spaces that eoTrimTrailingSpaces removed at the end of an edit: StartPos..EndPos
  /// is where they were and SavedText holds them. Replaying it never moves the caret, and it
  /// shares the group of the edit that caused it, so one undo gives the spaces back.
  crTrimTrailingSpaces,
  /// Lines whose text one step replaced as a whole (a search run, a column insertion):
  /// SavedText holds each line's number and former text; StartPos is the caret before the
  /// step, EndPos after it.
  crReplaceLines,
};

}  // namespace ql
