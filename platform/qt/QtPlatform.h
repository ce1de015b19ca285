/** @file QtPlatform.h  Start-up of the Qt layer. */
#pragma once

namespace ql {
/// Connects the colour resolver and other process-wide hooks to the running QApplication.
void InitQtPlatform();
}  // namespace ql
