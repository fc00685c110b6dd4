/*
 * Turns .fnt text into glyph tables and places UTF-8 text with them. The cache resolves a name,
 * reads the file, gets the picture's name through `pageFile`, loads that texture and only then has
 * `parse` build the font. `layout` afterwards walks a text with `nextCodepoint` and looks each
 * code point up in the table. Failed loads are cached as null, just like fonts.
 */
#include "engine/render/BitmapFont.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace eng {

// The caller guarantees `i < text.size()`. The lead byte gives the count of following bytes and
// its own low bits, then each follower adds six: E4 B8 AD gives 4, 0x138, 0x4E2D. When a sequence
// breaks off, `i` stays on the byte that did not fit, so that byte is decoded afresh by the next
// call.
char32_t nextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

namespace {
// Reads key=value pairs of one .fnt line; values may be quoted.
std::unordered_map<std::string, std::string> fields(std::string_view line) {
    std::unordered_map<std::string, std::string> out;
    // Starts at the first space, which skips the line's keyword.
    size_t i = line.find(' ');
    while (i != std::string_view::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string_view::npos) break;
        std::string key(line.substr(i, eq - i));
        size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            if (end == std::string_view::npos) end = line.size();
            value = line.substr(eq + 2, end - eq - 2);
            // Steps over the closing quote. For an unclosed quote this is one past the line's end,
            // and the loop condition then stops.
            ++end;
        } else {
            end = line.find(' ', eq + 1);
            if (end == std::string_view::npos) end = line.size();
            value = line.substr(eq + 1, end - eq - 1);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

// Only ever clears `ok`, so a run of calls can share one flag that is checked once at the end.
int toInt(const std::unordered_map<std::string, std::string>& f, const char* key, bool* ok) {
    auto it = f.find(key);
    int v = 0;
    if (it == f.end() || std::from_chars(it->second.data(), it->second.data() + it->second.size(), v).ec != std::errc())
        *ok = false;
    return v;
}

std::string_view keyword(std::string_view line) { return line.substr(0, line.find(' ')); }
}  // namespace

std::string BitmapFont::pageFile(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF line ends leave a '\r' that would otherwise stick to the last value or
        // to a bare keyword.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (keyword(line) == "page") return fields(line)["file"];
    }
    return {};
}

std::shared_ptr<BitmapFont> BitmapFont::parse(std::string_view text, TexturePtr page, std::string* error) {
    auto font = std::make_shared<BitmapFont>();
    font->m_page = std::move(page);
    std::istringstream in{std::string(text)};
    std::string line;
    bool sawCommon = false;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto kw = keyword(line);
        bool ok = true;
        if (kw == "common") {
            auto f = fields(line);
            font->m_lineHeight = toInt(f, "lineHeight", &ok);
            font->m_base = toInt(f, "base", &ok);
            sawCommon = ok;
        } else if (kw == "char") {
            auto f = fields(line);
            Glyph g;
            const int id = toInt(f, "id", &ok);
            g.x = toInt(f, "x", &ok);
            g.y = toInt(f, "y", &ok);
            g.width = toInt(f, "width", &ok);
            g.height = toInt(f, "height", &ok);
            g.xoffset = toInt(f, "xoffset", &ok);
            g.yoffset = toInt(f, "yoffset", &ok);
            g.xadvance = toInt(f, "xadvance", &ok);
            // A negative id is no code point, so its glyph is dropped without failing the file. A
            // repeated id keeps the last glyph.
            if (ok && id >= 0) font->m_glyphs[char32_t(id)] = g;
        }
        if (!ok) {
            if (error) *error = "line " + std::to_string(lineNo) + ": a number is missing or malformed";
            return nullptr;
        }
    }
    // `layout` moves down by the line height and derives the fallback blank from it, so zero or
    // less is refused.
    if (!sawCommon || font->m_lineHeight <= 0) {
        if (error) *error = "no \"common\" line with a lineHeight";
        return nullptr;
    }
    return font;
}

// The pointer goes into the font's own table, which stays unchanged after `parse`; it, and any
// `Placed` holding it, must not outlive the font.
const BitmapFont::Glyph* BitmapFont::glyph(char32_t codepoint) const {
    auto it = m_glyphs.find(codepoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

// `out` may be null to measure only; otherwise glyphs are appended to what it already holds. With
// line height 20 and advances of 10 for A and 12 for B, "A\nB" puts B at x 0, y 20 before offsets
// and returns {12, 40}.
std::pair<int, int> BitmapFont::layout(std::string_view text, std::vector<Placed>* out) const {
    const Glyph* space = glyph(U' ');
    const int blank = space ? space->xadvance : m_lineHeight / 2;
    int x = 0, y = 0, widest = 0, lines = 1;
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = nextCodepoint(text, i);
        if (cp == U'\n') {
            widest = std::max(widest, x);
            x = 0;
            y += m_lineHeight;
            ++lines;
            continue;
        }
        const Glyph* g = glyph(cp);
        if (!g) {
            x += blank;
            continue;
        }
        // A glyph without area, such as a space, only moves the pen.
        if (out && g->width > 0 && g->height > 0) out->push_back({x + g->xoffset, y + g->yoffset, g});
        x += g->xadvance;
    }
    // The last line has no newline to record its width, so it is counted here.
    widest = std::max(widest, x);
    return {widest, lines * m_lineHeight};
}

std::shared_ptr<BitmapFont> BitmapFontCache::get(std::string_view name) {
    const std::string key(name);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    auto fail = [&](const std::string& why) -> std::shared_ptr<BitmapFont> {
        if (m_logged.emplace(key).second) log("bitmap font \"{}\": {}", key, why);
        m_fonts[key] = nullptr;
        return nullptr;
    };
    const auto& resolve = m_textures.resolver();
    const auto path = resolve ? resolve(name) : std::nullopt;
    if (!path) return fail("not found");
    std::ifstream in(*path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = BitmapFont::pageFile(text.str());
    if (page.empty()) return fail(*path + ": no page file");
    // A page picture next to the .fnt file wins; otherwise the bare name goes to the texture
    // cache.
    const auto beside = std::filesystem::path(*path).parent_path() / page;
    std::error_code ec;
    TexturePtr texture = m_textures.get(std::filesystem::is_regular_file(beside, ec) ? beside.string() : page);
    std::string error;
    auto font = BitmapFont::parse(text.str(), texture, &error);
    if (!font) return fail(*path + ": " + error);
    m_fonts[key] = font;
    return font;
}

}  // namespace eng
