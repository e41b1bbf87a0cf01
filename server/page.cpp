/*
 * Builds the leaderboard page as one string. RenderLeaderboardPage does its four store reads first
 * and writes html only once they have all succeeded, so a failed read leaves the caller's string
 * as it was. The rows then go through BoardTable and the daily bests through DailyChart, with
 * player names escaped on the way.
 */
#include "server/page.h"

#include <algorithm>
#include <vector>

#include "kit/daily_seed.h"
#include "server/time_text.h"

namespace {

constexpr int32_t kPageRows = 10;
// Counts today, so the chart begins 29 days back.
constexpr int64_t kChartDays = 30;
constexpr int64_t kChartWidth = 320, kChartHeight = 100;

constexpr const char* kStyle =
    "body{font-family:sans-serif;background:#1a1c2c;color:#f4f4f4;margin:2em auto;"
    "max-width:60em;padding:0 1em}"
    "a{color:#73eff7}table{border-collapse:collapse;margin-bottom:1.5em;min-width:24em}"
    "th,td{padding:.2em .8em;text-align:left}td.n{text-align:right}"
    "tr:nth-child(even){background:#333c57}svg{background:#333c57}"
    ".boards{display:flex;flex-wrap:wrap;gap:2em}";

// Title and names are escaped here, so callers pass plain text. The rows are shown in the order
// given, with the rank they carry.
std::string BoardTable(const std::string& title, const std::vector<BoardRow>& rows) {
    std::string html = "<section><h2>" + HtmlEscape(title) + "</h2>\n";
    if (rows.empty()) return html + "<p>No games yet.</p></section>\n";
    html +=
        "<table><thead><tr><th>#</th><th>Name</th><th>Score</th><th>Date</th><th></th>"
        "</tr></thead><tbody>\n";
    for (const BoardRow& row : rows) {
        const std::string id = std::to_string(row.game.id);
        // The name is the one free text in a row; the other cells are numbers and the first ten
        // characters of the ISO time, the length of YYYY-MM-DD.
        html += "<tr><td class=\"n\">" + std::to_string(row.rank) + "</td><td>" +
                HtmlEscape(row.game.name) + "</td><td class=\"n\">" +
                std::to_string(row.game.score) + "</td><td>" +
                IsoTime(row.game.submittedAt).substr(0, 10) +
                "</td><td><a href=\"index.html?watch=/api/v1/games/" + id +
                "/replay\">watch</a> <a href=\"index.html\">play</a></td></tr>\n";
    }
    return html + "</tbody></table></section>\n";
}

// The text is escaped but the anchor is not, so it must be a fixed word such as "start" or "end".
std::string SvgText(int64_t x, int64_t y, const char* anchor, const std::string& text) {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" text-anchor=\"" +
           anchor + "\" font-size=\"10\" fill=\"#94b0c2\">" + HtmlEscape(text) + "</text>";
}

// A line of the best daily score per day over the last 30 days, days without games left out;
// the highest score at the top, the first and last day under the line.
std::string DailyChart(const std::vector<DailyBest>& bests, int64_t today) {
    // With today as day 100 the first day is 71, which makes 30 days with both ends counted.
    const int64_t first = today - kChartDays + 1;
    // The plot spans y 14 to 84 and x 8 to 312, leaving room for the label above, the dates below
    // and the dots at the edges.
    const int64_t plotTop = 14, plotBottom = kChartHeight - 16, left = 8, right = kChartWidth - 8;
    std::string svg = "<svg role=\"img\" aria-label=\"Best daily score, last 30 days\" width=\"" +
                      std::to_string(kChartWidth) + "\" height=\"" + std::to_string(kChartHeight) +
                      "\" viewBox=\"0 0 " + std::to_string(kChartWidth) + " " +
                      std::to_string(kChartHeight) + "\">";
    int32_t top = 0;
    for (const DailyBest& day : bests) top = std::max(top, day.score);
    // At least 1, because y divides by it.
    const int32_t best = std::max(top, 1);  // the scale; a board of zeros lies on the floor
    std::string points;
    for (const DailyBest& day : bests) {
        int64_t number = 0;
        // A day that cannot be parsed has no place on the axis and is left out.
        if (!ParseDayText(day.day, number)) continue;
        // 304 units are shared by 29 gaps: day 0 lands on 8, day 10 on 8 + 3040 / 29 = 112 and day
        // 29 on 312. Multiplying before dividing keeps the rounding under one unit.
        const int64_t x = left + (number - first) * (right - left) / (kChartDays - 1);
        // SVG's y grows downwards, so a higher score is subtracted from the floor: with a best of
        // 200, a score of 50 gives 84 - 3500 / 200 = 67. The 64-bit product cannot overflow for a
        // 32-bit score.
        const int64_t y = plotBottom - int64_t{day.score} * (plotBottom - plotTop) / best;
        // The line joins the points in the order of bests, so it runs from left to right only when
        // the days come in date order.
        points += std::to_string(x) + "," + std::to_string(y) + " ";
        svg += "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) +
               "\" r=\"2.5\" fill=\"#ffcd75\"><title>" + day.day + ": " +
               std::to_string(day.score) + "</title></circle>";
    }
    // With a single day the line has no length, and the circle alone shows it.
    if (!points.empty())
        svg += "<polyline fill=\"none\" stroke=\"#ffcd75\" stroke-width=\"1.5\" points=\"" +
               points + "\"/>";
    // Uses top rather than the scale, so a board of zeros reads "best 0" and not "best 1".
    svg += SvgText(left, 10, "start",
                   bests.empty() ? "no daily games yet" : "best " + std::to_string(top));
    svg += SvgText(left, kChartHeight - 4, "start", DayText(first));
    svg += SvgText(right, kChartHeight - 4, "end", DayText(today));
    return svg + "</svg>";
}

}  // namespace

// Works byte by byte in one pass, so the '&' of an inserted entity is not escaped again and the
// bytes of UTF-8 characters pass through unchanged. Calling it twice on the same text would escape
// twice.
std::string HtmlEscape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

bool RenderLeaderboardPage(Store& store, int64_t nowSeconds, std::string& html) {
    // The day is worked out once, so the daily board, its heading and the chart agree even when
    // midnight passes during the reads.
    const int64_t today = UtcDayOf(nowSeconds);
    const std::string todayText = DayText(today);
    std::vector<BoardRow> normal, longGame, daily;
    std::vector<DailyBest> bests;
    // The first read that fails ends the chain, and the later ones are not tried.
    if (store.ReadBoard("normal", "", kPageRows, normal) != StoreStatus::Ok ||
        store.ReadBoard("long", "", kPageRows, longGame) != StoreStatus::Ok ||
        store.ReadBoard("daily", todayText, kPageRows, daily) != StoreStatus::Ok ||
        store.ReadDailyBests(DayText(today - kChartDays + 1), todayText, bests) != StoreStatus::Ok)
        return false;
    html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width\">"
        "<title>Brumblox leaderboard</title><style>";
    html += kStyle;
    html +=
        "</style></head><body>\n<h1>Brumblox leaderboard</h1>\n"
        "<p>Every score here was checked by playing its game again. "
        "<a href=\"index.html\">Play</a> · <a href=\"index.html?daily\">Daily game</a></p>\n"
        "<div class=\"boards\">\n";
    html += BoardTable("Normal game", normal);
    html += BoardTable("Long game", longGame);
    html += BoardTable("Daily game " + todayText, daily);
    html += "</div>\n<h2>Best daily score, last 30 days</h2>\n";
    html += DailyChart(bests, today);
    html += "\n</body></html>\n";
    return true;
}
