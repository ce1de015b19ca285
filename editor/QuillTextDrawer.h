/** @file QuillTextDrawer.h  The text drawer and font stock (drawn through the Qt layer). */
#pragma once

#include "platform/qt/QuillTextDrawer.h"
