/** @file QuillEditSearchReplace.h  Search and replace over a document, without the widget.
 *
 * The caret model gives the caret and the selection a run starts from or stays in, and
 * receives the match found or the caret after the last replacement. A run walks the lines of
 * its range forwards or backwards and visits the matches of each line. Replacements change a
 * line's text in place; the run keeps the former text of every line it changes and records
 * them all as one crReplaceLines, so one undo takes back the whole run however many matches
 * it replaced, and the undo list's capacity never cuts a run in half.
 *
 * A run that is stopped (its progress answers false, or a line is too complex for the
 * expression engine) keeps the replacements made up to there, as that one undo step, with the
 * caret after the last of them.
 */
#pragma once

#include <functional>
#include <string>

#include "QuillEditCaretModel.h"
#include "QuillEditSearch.h"

namespace ql {

/// Asked before each replacement of a prompted run, with the match selected in the model:
/// the occurrence as found, the text it becomes (a regular expression's groups filled in), and
/// the match's line and column (1-based).
using TQuillReplacePrompt = std::function<TQuillReplaceAction(
    const std::string& Found, const std::string& Replacement, int Line, int Column)>;

/// Finds Search in the model's document, or in its selection, from the caret or in the whole
/// scope; selects the match and, with ssoReplace, replaces it (every match with
/// ssoReplaceAll). With ssoPrompt each replacement is first offered to Prompt (none: replace).
/// ReadOnly finds without replacing. Engine is set up for Search and Options and used for the
/// run. Returns the number of matches found; all replacements of one call are one undo step.
/// Raises EQuillSearchError for a bad expression or a replacement holding a line break,
/// before anything changes, and EQuillSearchLimit with the line's number for a line the
/// expression engine gives up on. Progress, when given, may stop the run.
int SearchReplaceText(TQuillEditCaretModel& Model, TQuillEditSearch& Engine,
                      const std::string& Search, const std::string& Replace,
                      TQuillSearchOptions Options, const TQuillReplacePrompt& Prompt = {},
                      bool ReadOnly = false, const TQuillSearchProgress& Progress = {});

}  // namespace ql
