#pragma once

// How a drawing page starts: with an empty canvas of the current document's size, replaced by
// the last edited document unless a new one was just created; or showing the document that
// was just opened, as it is.
enum class PageStart { usual, opened };
