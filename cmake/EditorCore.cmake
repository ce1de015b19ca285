# The files of the editing core without Qt, in editor/: the document (buffer, undo, ranges,
# marks), the caret and selection model, the buffer's file reader and writer, keys, Unicode.
# The main build makes them one library; the fuzz build compiles them into its targets.
set(QUILLET_EDITOR_CORE
    QuillEditCaretModel.cpp QuillEditCaretModel.h QuillEditCaretWords.cpp QuillEditModelCommands.cpp
    QuillEditDocument.cpp QuillEditDocument.h QuillEditDocumentEdits.cpp QuillEditDocumentUndo.cpp
    QuillEditMarkList.cpp QuillEditMarkList.h
    QuillEditTextBuffer.cpp QuillEditTextBuffer.h QuillEditLineArray.cpp QuillEditLineArray.h QuillEditFiler.cpp QuillEditFiler.h
    QuillEditMiscProcs.cpp QuillEditMiscProcs.h QuillEditUndoList.cpp QuillEditUndoList.h
    QuillEditKeyCmds.cpp QuillEditKeyCmds.h QuillUnicode.cpp QuillUnicode.h QuillEditTypes.h
    QuillCellIndex.cpp QuillCellIndex.h)
