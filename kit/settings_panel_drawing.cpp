// The panel's pages laid out for the 360 x 360 picture: the title three times the font's size,
// the rows twice, so that a window at its smallest still reads well.
#include "kit/settings_panel_drawing.h"

#include <string>
#include <string_view>

#include "kit/overlay_marks.h"
#include "kit/pixel_font.h"
#include "kit/raster_span.h"

namespace {

constexpr int kTitleScale = 3;
constexpr int kScale = 2;
constexpr int kRowPitch = 20;
constexpr int kMargin = 14;
constexpr int kValueChars = 19;  // a key's names beyond this are cut short

// Packed to the picture's 16-bit 5-6-5 format at compile time, so drawing stores them as they are.
constexpr uint16_t kInk = Rgb888To565(0xF4, 0xF4, 0xF4);
constexpr uint16_t kValueInk = Rgb888To565(0x73, 0xEF, 0xF7);
constexpr uint16_t kHintInk = Rgb888To565(0x94, 0xB0, 0xC2);
constexpr uint16_t kBar = Rgb888To565(0x3B, 0x5D, 0xC9);
constexpr uint16_t kEmptyCell = Rgb888To565(0x56, 0x6C, 0x86);

// Indexed by PanelRow, so the order must match the enum: a row inserted there shifts the labels
// after it, and one added without a label here leaves a null pointer at the end.
constexpr const char* kRowLabels[kPanelRows] = {"Resume",      "Music", "Effects", "Fullscreen",
                                                "Window size", "Keys",  "Quit"};

// The box a page is drawn in: the panel, centred, and where its rows begin.
struct PageBox {
    int left;
    int top;
    int width;
    // A canvas coordinate, not an offset from `top`.
    int firstRow;
};

// The right and bottom edges are exclusive; a width or height of zero or less draws nothing.
void FillBox565(const PixelCanvas& canvas, int left, int top, int w, int h, uint16_t colour) {
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) canvas.Put(x, y, colour);
}

// Sizes the panel from its row count, draws it with its title and returns the box the rows are
// placed in. With 7 rows the height is 14 + 12 + 7 * 20 + 14 = 180 plus the title's. The 12 under
// the title appears in both the height and firstRow, and the two must stay equal or the rows drift
// from the bottom margin.
PageBox DrawPage(const PixelCanvas& canvas, std::string_view title, int rows, int width) {
    const int titleHeight = kGlyphHeight * kTitleScale;
    const int height = kMargin + titleHeight + 12 + rows * kRowPitch + kMargin;
    const PageBox box{(canvas.width - width) / 2, (canvas.height - height) / 2, width,
                      (canvas.height - height) / 2 + kMargin + titleHeight + 12};
    DrawRoundedPanel(canvas, box.left, box.top, box.width, height);
    DrawPixelText(canvas, box.left + (width - PixelTextWidth(title, kTitleScale)) / 2,
                  box.top + kMargin, title, kTitleScale, kInk);
    return box;
}

// The row's top; the chosen row sits on a bar across the panel.
int RowTop(const PixelCanvas& canvas, const PageBox& box, int row, bool chosen) {
    // The bar starts 3 pixels above the text and is one pitch high, so bars of neighbouring rows
    // would meet without overlapping. It is painted here, so a row's text has to be drawn after
    // this call or the bar covers it.
    const int top = box.firstRow + row * kRowPitch;
    if (chosen) FillBox565(canvas, box.left + 6, top - 3, box.width - 12, kRowPitch, kBar);
    return top;
}

// Ends the text 18 pixels (kMargin + 4) inside the right edge, mirroring where the labels start on
// the left. A longer text grows leftwards, towards the label.
void DrawRight(const PixelCanvas& canvas, const PageBox& box, int top, std::string_view text,
               uint16_t colour) {
    DrawPixelText(canvas, box.left + box.width - kMargin - 4 - PixelTextWidth(text, kScale), top,
                  text, kScale, colour);
}

// Ten cells, as many lit as the level, right-aligned in the row.
void DrawLevel(const PixelCanvas& canvas, const PageBox& box, int top, int level) {
    constexpr int kCell = 7;
    // Room is kept for "10" even when the number has one digit, so the cells do not shift as the
    // level changes.
    const int right = box.left + box.width - kMargin - 4 - PixelTextWidth("10", kScale) - 8;
    for (int cell = 0; cell < kLevelMax; ++cell) {
        // Cells are 9 pixels apart, counted back from `right`: with ten of them the first starts
        // at right - 90 and the last at right - 9.
        const int x = right - (kLevelMax - cell) * (kCell + 2);
        // Level 3 lights cells 0, 1 and 2; level 0 lights none.
        FillBox565(canvas, x, top + 3, kCell, kCell + 4, cell < level ? kValueInk : kEmptyCell);
    }
    DrawRight(canvas, box, top, std::to_string(level), kValueInk);
}

// 0 stands for the size the window code works out from the desktop; 2 reads "2X".
std::string ScaleText(int scale) { return scale == 0 ? "AUTO" : std::to_string(scale) + "X"; }

void DrawMainPage(const PixelCanvas& canvas, const SettingsPanel& panel,
                  const PlayerSettings& settings) {
    const PageBox box = DrawPage(canvas, "PAUSED", kPanelRows, 300);
    for (int row = 0; row < kPanelRows; ++row) {
        const int top = RowTop(canvas, box, row, row == panel.row);
        DrawPixelText(canvas, box.left + kMargin + 4, top, kRowLabels[row], kScale, kInk);
        if (row == RowMusic || row == RowEffects)
            DrawLevel(canvas, box, top, row == RowMusic ? settings.music : settings.effects);
        if (row == RowFullscreen)
            DrawRight(canvas, box, top, settings.fullscreen ? "ON" : "OFF", kValueInk);
        if (row == RowWindowSize) DrawRight(canvas, box, top, ScaleText(settings.scale), kValueInk);
        if (row == RowKeys) DrawRight(canvas, box, top, ">", kValueInk);
    }
}

// A key's names as the panel shows them, cut short with ".." when they are too many.
std::string NamesText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "/") + name;
    // The dots count towards the limit: a text of 20 characters becomes its first 17 and "..", 19
    // in all.
    if (text.size() > static_cast<size_t>(kValueChars))
        text = text.substr(0, kValueChars - 2) + "..";
    return text;
}

void DrawKeysPage(const PixelCanvas& canvas, const SettingsPanel& panel,
                  const PlayerSettings& settings) {
    const PageBox box = DrawPage(canvas, "KEYS", kKeyRows, 344);
    for (int row = 0; row < kKeyRows; ++row) {
        const int top = RowTop(canvas, box, row, row == panel.keyRow);
        const int left = box.left + kMargin + 4;
        // These two rows lie past the last game key, so they are dealt with before `row` is used
        // as an index into settings.keys.
        if (row == kKeyRowReset || row == kKeyRowBack) {
            DrawPixelText(canvas, left, top, row == kKeyRowReset ? "Reset keys" : "Back", kScale,
                          kInk);
            continue;
        }
        DrawPixelText(canvas, left, top, GameKeyName(row), kScale, kInk);
        // Capture shares this page, and the prompt replaces the old names on the row being
        // rebound.
        const bool waiting = panel.page == PanelPage::Capture && row == panel.keyRow;
        DrawRight(canvas, box, top, waiting ? "PRESS A KEY" : NamesText(settings.keys[row]),
                  waiting ? kInk : kValueInk);
    }
}

void DrawQuitQuestion(const PixelCanvas& canvas) {
    // Two text lines with no bar, since this page has no row to choose.
    const PageBox box = DrawPage(canvas, "QUIT", 2, 300);
    constexpr std::string_view kQuestion = "Quit the game? Enter / Escape";
    // Searching from position 10 passes over the spaces at 4 and 8 and finds the one at 14, after
    // "game?". The split depends on this wording: a changed question needs a new starting
    // position.
    const std::string_view question = kQuestion.substr(0, kQuestion.find(' ', 10));
    // Skips the space itself, leaving "Enter / Escape".
    const std::string_view answers = kQuestion.substr(question.size() + 1);
    DrawPixelText(canvas, box.left + (box.width - PixelTextWidth(question, kScale)) / 2,
                  box.firstRow, question, kScale, kInk);
    DrawPixelText(canvas, box.left + (box.width - PixelTextWidth(answers, kScale)) / 2,
                  box.firstRow + kRowPitch, answers, kScale, kHintInk);
}

}  // namespace

void DrawSettingsPanel(uint16_t* pixels, int width, int height, const SettingsPanel& panel,
                       const PlayerSettings& settings) {
    const PixelCanvas canvas{pixels, width, height};
    // Dimming comes before the page, which is drawn into the same pixels and would otherwise be
    // dimmed too.
    DimPicture(pixels, width, height);
    switch (panel.page) {
        case PanelPage::Main: DrawMainPage(canvas, panel, settings); break;
        case PanelPage::Keys:
        case PanelPage::Capture: DrawKeysPage(canvas, panel, settings); break;
        case PanelPage::ConfirmQuit: DrawQuitQuestion(canvas); break;
    }
}
