/** @file QuillEditKeyConst.h  The key constants moved to platform/base/KeyConst.h, so that
 * platform/ needs nothing from editor/; this name stays for code written before the move.
 * FIXME: remove once nothing includes it. */
#pragma once

#include "platform/base/KeyConst.h"
