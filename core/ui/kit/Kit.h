#pragma once

// The window kit: what every data-entry window uses. See docs/ARCHITECTURE.md,
// "How to add a data-entry window". The widget-free halves of a window's
// save and delete are core/Records.h and core/LikeSearch.h.

#include "core/ui/kit/Checks.h"
#include "core/ui/kit/DateBox.h"
#include "core/ui/kit/Errors.h"
#include "core/ui/kit/Grids.h"
#include "core/ui/kit/KeyTable.h"
#include "core/ui/kit/ListItems.h"
#include "core/ui/kit/Questions.h"
#include "core/ui/kit/Refusals.h"
#include "core/ui/kit/TextBoxes.h"
#include "core/ui/kit/TypedKey.h"
#include "core/ui/kit/Typing.h"
#include "core/ui/kit/WindowClock.h"
