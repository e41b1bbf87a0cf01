// The pause and sound marks: little pixel-art glyphs drawn three times their size onto dark
// rounded panels, clipped to the picture.
#include "kit/overlay_marks.h"

#include <string>
#include <string_view>

#include "kit/pixel_font.h"
#include "kit/raster_span.h"
#include "kit/watch_controls.h"

namespace {

// Draws marks straight into the caller's RGB565 buffer, wrapped in a PixelCanvas so that whatever
// falls outside the picture is clipped. LayMarks dims a held picture first and draws the marks
// afterwards, which leaves them at full brightness. The pause and focus marks share DrawWordPanel,
// which centres a panel around its word and hands back the box for the picture above it. The
// watching and note marks are separate calls at a smaller scale and do not dim. Nothing is
// remembered between calls, so dimming the same buffer twice darkens it twice.
constexpr int kScale = 3;  // one glyph pixel is 3 x 3 screen pixels, chunky like the game's text

constexpr uint16_t kPanel = Rgb888To565(0x1A, 0x1C, 0x2C);
constexpr uint16_t kBorder = Rgb888To565(0x94, 0xB0, 0xC2);
constexpr uint16_t kInk = Rgb888To565(0xF4, 0xF4, 0xF4);
constexpr uint16_t kWaves = Rgb888To565(0x73, 0xEF, 0xF7);
constexpr uint16_t kCross = Rgb888To565(0xEF, 0x7D, 0x57);

using Canvas = PixelCanvas;

// DrawGlyph reads each row up to its terminating zero, so rows must point to at least height
// terminated strings.
struct Glyph {
    int width;
    int height;
    const char* const* rows;  // '#' is ink, anything else is left alone
};

// A mouse pointer, 10 x 16: the page waits for a click.
constexpr const char* kPointer[] = {"#.........", "##........", "###.......", "####......",
                                    "#####.....", "######....", "#######...", "########..",
                                    "#########.", "##########", "#####.....", "##.###....",
                                    "#..###....", "....###...", "....###...", ".....##..."};

// A loudspeaker, 5 x 11, with its waves or its cross beside it, 7 x 11.
constexpr const char* kSpeaker[] = {"....#", "...##", "..###", "#####", "#####", "#####",
                                    "#####", "#####", "..###", "...##", "....#"};
// Both pictures that go beside the loudspeaker are eight columns wide with an empty first column,
// which keeps them one glyph pixel away from it.
constexpr const char* kWaveArcs[] = {"........", ".....#..", "..#...#.", "...#..#.",
                                     "...#...#", "...#...#", "...#...#", "...#..#.",
                                     "..#...#.", ".....#..", "........"};
constexpr const char* kCrossStrokes[] = {"........", "........", ".#.....#", "..#...#.",
                                         "...#.#..", "....#...", "...#.#..", "..#...#.",
                                         ".#.....#", "........", "........"};

void DrawGlyph(const Canvas& canvas, int left, int top, const Glyph& glyph, uint16_t colour) {
    for (int row = 0; row < glyph.height; ++row) {
        const char* line = glyph.rows[row];
        for (int column = 0; line[column] != '\0'; ++column) {
            if (line[column] != '#') continue;
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx)
                    canvas.Put(left + column * kScale + dx, top + row * kScale + dy, colour);
        }
    }
}

// Whether (x, y) of a w x h box lies outside its corners rounded with radius r.
bool OutsideRoundedCorner(int x, int y, int w, int h, int r) {
    // cx and cy measure how far the point reaches into a corner band, and are 0 between the bands.
    // With r = 7, the point (2, 2) gives 5 and 5, and 50 > 49 puts it outside; (3, 2) gives 4 and
    // 5, and 41 keeps it inside. The right and bottom bands mirror this: x = w - 1 gives 7, like x
    // = 0.
    int cx = x < r ? r - x : (x >= w - r ? x - (w - r - 1) : 0);
    int cy = y < r ? r - y : (y >= h - r ? y - (h - r - 1) : 0);
    return cx * cx + cy * cy > r * r;
}

}  // namespace

// A dark box with rounded corners and a 2-pixel light border.
void DrawRoundedPanel(const Canvas& canvas, int left, int top, int w, int h) {
    constexpr int kRadius = 7;
    constexpr int kBorderWidth = 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (OutsideRoundedCorner(x, y, w, h, kRadius)) continue;
            // The inner box is 2 pixels smaller on each side and its radius is smaller by the same
            // 2, so both curves share a centre and the border keeps its thickness round the
            // corners.
            bool inner =
                x >= kBorderWidth && y >= kBorderWidth && x < w - kBorderWidth &&
                y < h - kBorderWidth &&
                !OutsideRoundedCorner(x - kBorderWidth, y - kBorderWidth, w - 2 * kBorderWidth,
                                      h - 2 * kBorderWidth, kRadius - kBorderWidth);
            canvas.Put(left + x, top + y, inner ? kPanel : kBorder);
        }
    }
}

namespace {

// A width or height of zero draws nothing, which the progress bar relies on before any of it is
// lit.
void FillRect(const Canvas& canvas, int left, int top, int w, int h, uint16_t colour) {
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) canvas.Put(x, y, colour);
}

// A dark rounded panel in the middle, sized for the word written at its bottom; returns the box
// above the word, kIconHeight high, where the caller draws the mark's picture.
constexpr int kIconHeight = 16 * kScale;

// The width is that of the whole panel, margins included, so a caller centres its picture by
// halving what is left over.
struct IconBox {
    int left;
    int top;
    int width;
};

IconBox DrawWordPanel(const Canvas& canvas, std::string_view word) {
    constexpr int kMargin = 8 * kScale;
    constexpr int kPanelHeight = kMargin + kIconHeight + 6 * kScale + 7 * kScale + kMargin;
    // PAUSED takes (6 * 6 - 1) * 3 = 105 pixels, so its panel is 153 wide. On a picture narrower
    // than the panel, left turns negative and the canvas clips both sides.
    const int panelWidth = PixelTextWidth(word, kScale) + 2 * kMargin;
    const int left = (canvas.width - panelWidth) / 2;
    const int top = (canvas.height - kPanelHeight) / 2;
    DrawRoundedPanel(canvas, left, top, panelWidth, kPanelHeight);
    DrawPixelText(canvas, left + kMargin, top + kMargin + kIconHeight + 6 * kScale, word, kScale,
                  kInk);
    return {left, top + kMargin, panelWidth};
}

}  // namespace

// channel * 2/5, rounded down
void DimPicture(uint16_t* pixels, int width, int height) {
    const int count = width * height;
    for (int i = 0; i < count; ++i) {
        uint16_t c = pixels[i];
        // Multiplying before dividing matters in integers: a channel of 31 becomes 62 / 5 = 12,
        // while 2 / 5 taken first would be 0.
        pixels[i] = Pack565(Red565(c) * 2 / 5, Green565(c) * 2 / 5, Blue565(c) * 2 / 5);
    }
}

void DrawPauseMark(uint16_t* pixels, int width, int height) {
    const Canvas canvas{pixels, width, height};
    constexpr int kBarWidth = 5 * kScale;
    constexpr int kBarGap = 5 * kScale;
    const IconBox box = DrawWordPanel(canvas, "PAUSED");
    // Two bars and the gap take 45 pixels; in the 153-pixel panel that leaves 54 on either side.
    const int barsLeft = box.left + (box.width - 2 * kBarWidth - kBarGap) / 2;
    FillRect(canvas, barsLeft, box.top, kBarWidth, kIconHeight, kInk);
    FillRect(canvas, barsLeft + kBarWidth + kBarGap, box.top, kBarWidth, kIconHeight, kInk);
}

void DrawFocusMark(uint16_t* pixels, int width, int height) {
    const Canvas canvas{pixels, width, height};
    const IconBox box = DrawWordPanel(canvas, "CLICK");
    // The pointer's 16 rows at scale 3 fill the box height of 48 exactly; a taller glyph would run
    // into the gap above the word.
    DrawGlyph(canvas, box.left + (box.width - 10 * kScale) / 2, box.top, Glyph{10, 16, kPointer},
              kInk);
}

void DrawSoundMark(uint16_t* pixels, int width, int height, bool muted) {
    const Canvas canvas{pixels, width, height};
    constexpr int kMargin = 3 * kScale;
    // The 13 columns are 5 for the loudspeaker and 8 for the waves or cross, so the panel is 57
    // pixels wide whether muted or not. Changing either glyph's width means changing this sum and
    // the offset of the second glyph.
    constexpr int kPanelWidth = 2 * kMargin + 13 * kScale;
    constexpr int kPanelHeight = 2 * kMargin + 11 * kScale;
    const int left = width - kPanelWidth - 8;
    const int top = 8;
    DrawRoundedPanel(canvas, left, top, kPanelWidth, kPanelHeight);
    DrawGlyph(canvas, left + kMargin, top + kMargin, Glyph{5, 11, kSpeaker}, kInk);
    const Glyph beside{8, 11, muted ? kCrossStrokes : kWaveArcs};
    DrawGlyph(canvas, left + kMargin + 5 * kScale, top + kMargin, beside, muted ? kCross : kWaves);
}

namespace {

constexpr int kWatchScale = 2;

// "2X", "4X", "8X" (or "1X").
std::string SpeedText(int32_t speed) {
    // A speed other than 2, 4 or 8 is written as 1X.
    return std::to_string(speed == 2 || speed == 4 || speed == 8 ? speed : 1) + "X";
}

// The bar: the watched part lit, the rest a dark track, with a light tip where the watching is.
void DrawProgressBar(const Canvas& canvas, const WatchMarks& marks) {
    const int top = canvas.height - kWatchBarHeight;
    // A total of zero or less counts as 1, which keeps the division below defined.
    const int64_t total = marks.total > 0 ? marks.total : 1;
    // The product is taken in 64 bits so that a long replay cannot overflow it. At pass 300 of
    // 1200 on a 640-pixel picture, 160 columns are lit; rounding down means the bar fills only
    // once pass reaches total.
    const int lit = static_cast<int>(int64_t{canvas.width} * marks.pass / total);
    FillRect(canvas, 0, top, canvas.width, kWatchBarHeight, kPanel);
    FillRect(canvas, 0, top, lit, kWatchBarHeight, kWaves);
    // The tip covers the last lit column rather than the one after it, so it is still visible when
    // the bar is full.
    if (lit > 0) FillRect(canvas, lit - 1, top, 1, kWatchBarHeight, kInk);
}

}  // namespace

void DrawWatchMarks(uint16_t* pixels, int width, int height, const WatchMarks& marks) {
    const Canvas canvas{pixels, width, height};
    DrawProgressBar(canvas, marks);
    // The bar is already drawn by now, so playing at 1x leaves just the bar. When paused, the word
    // takes precedence over the speed.
    if (!marks.paused && marks.speed <= 1) return;
    const std::string word = marks.paused ? "PAUSED" : SpeedText(marks.speed);
    constexpr int kMargin = 4 * kWatchScale;
    const int panelWidth = PixelTextWidth(word, kWatchScale) + 2 * kMargin;
    const int panelHeight = 7 * kWatchScale + 2 * kMargin;
    constexpr int kCorner = 4;
    DrawRoundedPanel(canvas, kCorner, kCorner, panelWidth, panelHeight);
    DrawPixelText(canvas, kCorner + kMargin, kCorner + kMargin, word, kWatchScale, kInk);
}

void DrawNoteMark(uint16_t* pixels, int width, int height, std::string_view text) {
    const Canvas canvas{pixels, width, height};
    constexpr int kMargin = 4 * kWatchScale;
    const int panelWidth = PixelTextWidth(text, kWatchScale) + 2 * kMargin;
    const int panelHeight = kGlyphHeight * kWatchScale + 2 * kMargin;
    // Text too long for the picture makes left negative, and the panel is then cut at both sides
    // instead of being wrapped or shrunk.
    const int left = (width - panelWidth) / 2;
    constexpr int kTop = 4;
    DrawRoundedPanel(canvas, left, kTop, panelWidth, panelHeight);
    DrawPixelText(canvas, left + kMargin, kTop + kMargin, text, kWatchScale, kInk);
}

void LayMarks(uint16_t* pixels, int width, int height, HoldMark hold, bool soundMark, bool muted) {
    if (hold != HoldMark::None) {
        DimPicture(pixels, width, height);
        // Any hold other than None and Pause gets the focus mark, so a new HoldMark value needs
        // its own branch here.
        if (hold == HoldMark::Pause)
            DrawPauseMark(pixels, width, height);
        else
            DrawFocusMark(pixels, width, height);
    }
    // The sound mark does not depend on the hold: it can appear alone over an undimmed picture.
    if (soundMark) DrawSoundMark(pixels, width, height, muted);
}
