#pragma once

#include <QFont>
#include <QStringList>

namespace report {

// A text laid out to fit a box without losing a character: either unchanged, or in a smaller
// font for this text only, or, past the smallest size allowed, wrapped onto more lines.
struct FittedText {
    QFont font;
    QStringList lines;
    // False when the text fits as it is: the caller then prints it exactly as it always has.
    bool changed = false;
    // The share of their natural width the lines are drawn at (1: as they are).
    double scale = 1;
};

struct FitLimits {
    double width = 0;
    // Room for the lines; 0 when the control grows to hold them.
    double maxHeight = 0;
    // Smallest character height, in design pixels, a text may shrink to before it wraps.
    double minimumPx = 0;
    // Lines may break between words at any size (memos); otherwise only past the floor.
    bool wrapWords = false;
    // Below 1: the text is one that must never be broken (a number). Past the floor it is
    // drawn narrower instead of wrapped, down to this share of its width; only a text that
    // does not fit even so is cut between characters, so no character is lost.
    double minimumScale = 1;
    // Past the floor, lines beyond the room (maxHeight) are left out and the last one kept
    // ends in an ellipsis: for a box that must not run over what lies under it.
    bool elide = false;
    // Kept free beside a text that had to be fitted (one that fits as it is may fill the width).
    double margin = 0;
};

// The one place where a text that is too big for its box is made to fit. A text fits at a size
// when no line is wider than the box, no word had to be cut between characters, and the lines
// are no taller than the room. The font shrinks to the largest size at which the text fits, not
// below the floor; at the floor the lines wrap between words, and a word wider than the box
// (a long number) is cut between characters, so every character still prints. With a
// minimumScale below 1 no line is wrapped: past the floor the lines are condensed instead.
FittedText fitText(const QFont& font, const QStringList& paragraphs, const FitLimits& limits);

} // namespace report
