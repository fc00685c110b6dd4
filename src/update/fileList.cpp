/*
 * Turns the text of a content list into a fileList and back, treating it purely as data.
 * parseFileList hands the text to a recursive reader that builds a tree of values, then copies the
 * fields it knows out of that tree. A wrong shape fails there, while missing names and codes get
 * through and are caught by checkFileListEntries, so a fetched list needs both calls.
 * writeFileList produces the same grammar, so a change to the reader's escapes or numbers has to
 * be matched there.
 */
#include "update/fileList.h"

#include "engine/platform/FileUtils.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <variant>

namespace {

// The literal's values: a text, a number, or a table of named fields and unnamed items.
struct value;
// Named fields and unnamed items are kept apart: {a = 1, "x", "y"} gives one field and two items
// in their written order. std::less<> lets field() look up a string_view without building a
// std::string.
struct table {
    std::map<std::string, value, std::less<>> fields;
    std::vector<value> items;
};
// The table sits behind a pointer because a table itself holds values; a direct member would make
// the type contain itself.
struct value {
    std::variant<std::string, double, std::shared_ptr<table>> v;
};

// GCC 12 at -O2 with the sanitizers warns that a moved-from variant's string "may be used
// uninitialized" when a number is returned; building the result in place avoids the move.
eng::Result<value> numberValue(double n) {
    eng::Result<value> r;
    r.value.emplace();
    r.value->v.emplace<double>(n);
    return r;
}

// A list nests three deep (list, stage, entry); anything far deeper is not a list.
constexpr int MAX_DEPTH = 8;

// Recursive descent over one text, with m_pos as the only state that moves. The token helpers skip
// blanks first and return false when the token is absent; the parse methods return a failure,
// which their callers pass straight up. The text is viewed, not copied, so it must outlive the
// reader.
class reader {
public:
    explicit reader(std::string_view text) : m_text(text) {}

    // Expects "local", a name, '=', one record, then optionally "return" with the same name. The
    // semicolon after either part may be left out.
    eng::Result<value> document() {
        skipSpace();
        if (!word("local")) return fail("the list does not start with 'local'");
        std::string name;
        if (!identifier(name)) return fail("a name must follow 'local'");
        if (!symbol('=')) return fail("'=' must follow the list's name");
        auto root = parseValue(0);
        if (!root) return root;
        if (!std::holds_alternative<std::shared_ptr<table>>(root->v)) return fail("the list is not a record");
        symbol(';');
        if (word("return")) {
            std::string returned;
            if (!identifier(returned) || returned != name) return fail("the list returns something else");
            symbol(';');
        }
        skipSpace();
        // Only blanks and comments may follow, so a text with a second statement is refused rather
        // than half read.
        if (m_pos != m_text.size()) return fail("text after the list");
        return root;
    }

private:
    eng::Result<value> fail(std::string_view why) const {
        return eng::Result<value>::failure(fmt::format("file list: {} (at byte {})", why, m_pos));
    }

    void skipSpace() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++m_pos;
            } else if (m_text.substr(m_pos, 2) == "--") {  // a comment to the end of the line
                while (m_pos < m_text.size() && m_text[m_pos] != '\n') ++m_pos;
            } else {
                break;
            }
        }
    }

    // The cast is needed because isalnum is undefined for negative values, which a plain char
    // holding a non-ASCII byte can have.
    static bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    // A name may not start with a digit: "a9" passes, "9a" fails. On failure m_pos may already
    // have moved past blanks.
    bool identifier(std::string& out) {
        skipSpace();
        const std::size_t start = m_pos;
        if (m_pos >= m_text.size() || std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) return false;
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos])) ++m_pos;
        out.assign(m_text.substr(start, m_pos - start));
        return !out.empty();
    }

    bool word(std::string_view w) {
        skipSpace();
        if (m_text.substr(m_pos, w.size()) != w) return false;
        // Matches whole words only: "local" is not found in "locale", because the 'e' would
        // continue the name.
        if (m_pos + w.size() < m_text.size() && isNameChar(m_text[m_pos + w.size()])) return false;
        m_pos += w.size();
        return true;
    }

    // Moves past the character only on a match, so callers can try one symbol after another at the
    // same place.
    bool symbol(char c) {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    eng::Result<value> parseString() {
        ++m_pos;  // the opening quote
        std::string out;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') return eng::Result<value>::success(value{std::move(out)});
            if (c == '\n') return fail("a text runs past the end of its line");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash as the very last byte leaves the loop here and is reported as an
            // unclosed text. The breaks in the switch below end only the switch.
            if (m_pos >= m_text.size()) break;
            const char e = m_text[m_pos++];
            switch (e) {
                case 'n': out.push_back('\n'); break;
                case 't': out.push_back('\t'); break;
                case '\\': out.push_back('\\'); break;
                case '"': out.push_back('"'); break;
                case '\'': out.push_back('\''); break;
                default: return fail("an unknown escape in a text");
            }
        }
        return fail("a text is not closed");
    }

    // Expects m_pos on a '-' or a digit. It takes the longest run of number-like characters and
    // lets from_chars judge it: "1.2.3" is taken whole, from_chars stops after "1.2", and end !=
    // last refuses it. A later sign joins the run only right after 'e' or 'E', as in "1e-3".
    eng::Result<value> parseNumber() {
        const std::size_t start = m_pos;
        if (m_text[m_pos] == '-') ++m_pos;
        while (m_pos < m_text.size() &&
               (std::isdigit(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '.' ||
                m_text[m_pos] == 'e' || m_text[m_pos] == 'E' ||
                ((m_text[m_pos] == '+' || m_text[m_pos] == '-') &&
                 (m_text[m_pos - 1] == 'e' || m_text[m_pos - 1] == 'E'))))
            ++m_pos;
        double n = 0;
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        auto [end, ec] = std::from_chars(first, last, n);
        if (ec != std::errc() || end != last || !std::isfinite(n)) return fail("a number that cannot be read");
        return numberValue(n);
    }

    // Expects m_pos on the opening brace. An empty record and a separator after the last item are
    // both accepted, because '}' is looked for at the start of each turn.
    eng::Result<value> parseTable(int depth) {
        ++m_pos;  // the opening brace
        auto t = std::make_shared<table>();
        while (true) {
            skipSpace();
            if (symbol('}')) return eng::Result<value>::success(value{t});
            if (m_pos >= m_text.size()) return fail("a record is not closed");
            // A field is a name followed by '='; anything else is an unnamed item.
            const std::size_t mark = m_pos;
            std::string name;
            bool named = false;
            if (identifier(name) && symbol('=')) {
                named = true;
            } else {
                // Undoes whatever identifier() took, so parseValue starts at the item's first
                // character.
                m_pos = mark;
            }
            auto item = parseValue(depth + 1);
            if (!item) return item;
            if (named) {
                // A field written twice keeps its last value.
                t->fields.insert_or_assign(std::move(name), std::move(*item));
            } else {
                t->items.push_back(std::move(*item));
            }
            if (symbol(',') || symbol(';')) continue;
            if (symbol('}')) return eng::Result<value>::success(value{t});
            return fail("',' or '}' expected in a record");
        }
    }

    eng::Result<value> parseValue(int depth) {
        // The list is at depth 0, its stage at 1, an entry at 2 and the entry's texts at 3; depth
        // 9 is refused. This bounds the recursion between parseValue and parseTable, so a long run
        // of '{' cannot exhaust the stack.
        if (depth > MAX_DEPTH) return fail("records nested too deep");
        skipSpace();
        if (m_pos >= m_text.size()) return fail("a value is missing");
        const char c = m_text[m_pos];
        if (c == '"') return parseString();
        if (c == '{') return parseTable(depth);
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return parseNumber();
        return fail("a value must be a text, a number or a record");
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The pointer leads into the table and lives no longer than it. A missing field gives null, which
// textOf and numberOf accept, so lookups can be chained without a check.
const value* field(const table& t, std::string_view name) {
    auto it = t.fields.find(name);
    return it == t.fields.end() ? nullptr : &it->second;
}

const std::string* textOf(const value* v) { return v ? std::get_if<std::string>(&v->v) : nullptr; }

// Takes a number, or a text that is a number from end to end: 10 and "10" both give 10, while
// "10a" and an empty text give nullopt.
std::optional<double> numberOf(const value* v) {
    if (!v) return std::nullopt;
    if (const double* n = std::get_if<double>(&v->v)) return *n;
    if (const std::string* s = std::get_if<std::string>(&v->v)) {
        double n = 0;
        auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), n);
        if (ec == std::errc() && end == s->data() + s->size() && !s->empty() && std::isfinite(n)) return n;
    }
    return std::nullopt;
}

// Whole numbers below 1e15 are written without fraction or exponent, 1066.0 as "1066". The limit
// also keeps the cast within the range of long long.
std::string numberText(double n) {
    if (n == std::floor(n) && std::fabs(n) < 1e15) return fmt::format("{}", static_cast<long long>(n));
    return fmt::format("{}", n);
}

// Escapes what parseString would otherwise trip over: a bare quote would end the text early and a
// bare line feed would be refused.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace

eng::Result<fileList> parseFileList(std::string_view text) {
    using R = eng::Result<fileList>;
    // Checked before any parsing, so the size of the value tree is bounded too.
    if (text.size() > FILE_LIST_MAX_BYTES) return R::failure("file list: larger than any list");
    reader r(text);
    auto root = r.document();
    if (!root) return R::failure(root.error);
    // document() has already made sure the root is a table, so this get cannot throw. The pointers
    // taken below stay valid as long as root does.
    const table& t = *std::get<std::shared_ptr<table>>(root->v);

    fileList list;
    const auto ver = numberOf(field(t, "ver"));
    if (!ver) return R::failure("file list: 'ver' is missing or not a number");
    list.ver = *ver;
    if (const value* b = field(t, "build")) {
        // build = "10" and build = 10 both end up as the text "10"; a record here leaves build
        // empty instead of failing.
        if (const std::string* s = textOf(b)) list.build = *s;
        else if (const double* n = std::get_if<double>(&b->v)) list.build = numberText(*n);
    }
    if (const std::string* tip = textOf(field(t, "tipWord"))) list.tipWord = *tip;

    // A missing stage means no files, but a stage of the wrong type is a failure. Only its unnamed
    // items are read.
    if (const value* stage = field(t, "stage")) {
        const auto* st = std::get_if<std::shared_ptr<table>>(&stage->v);
        if (!st) return R::failure("file list: 'stage' is not a list");
        for (const value& item : (*st)->items) {
            const auto* entry = std::get_if<std::shared_ptr<table>>(&item.v);
            if (!entry) return R::failure("file list: a stage entry is not a record");
            stageFile f;
            if (const std::string* name = textOf(field(**entry, "name"))) f.name = *name;
            if (const std::string* code = textOf(field(**entry, "code"))) f.code = *code;
            if (const std::string* act = textOf(field(**entry, "act"))) f.act = *act;
            // A negative or unreadable size stays unset and the entry is still kept.
            if (auto size = numberOf(field(**entry, "size")); size && *size >= 0) f.size = *size;
            list.stage.push_back(std::move(f));
        }
    }
    if (const value* remove = field(t, "remove")) {
        const auto* rt = std::get_if<std::shared_ptr<table>>(&remove->v);
        if (!rt) return R::failure("file list: 'remove' is not a list");
        for (const value& item : (*rt)->items) {
            const std::string* name = textOf(&item);
            if (!name) return R::failure("file list: a remove entry is not a text");
            list.remove.push_back(*name);
        }
    }
    return R::success(std::move(list));
}

// Besides paths that leave the folder, this refuses names that would collide with its own files:
// "a.png.upd" is the waiting copy of "a.png". The list names are compared with the whole name, so
// "sub/flist" passes, while ".tmp" is looked for in the last segment only.
bool isSafeUpdateName(std::string_view name) {
    if (!eng::FileUtils::isSafeRelativeName(name)) return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    const std::size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (name == "flist" || name == "flist.new" || name.ends_with(".upd")) return false;
    // writeFile's temporary copies are "<name>.tmp<pid>".
    if (last.find(".tmp") != std::string_view::npos) return false;
    return true;
}

// Stops at the first bad entry and names it. A code is demanded because updateFolder::checkFile
// accepts any readable file for an entry without one.
eng::Status checkFileListEntries(const fileList& list) {
    for (const stageFile& f : list.stage) {
        if (f.name.empty()) return eng::Status::failure("file list: a stage entry has no name");
        if (!isSafeUpdateName(f.name))
            return eng::Status::failure(fmt::format("file list: refused stage name '{}'", f.name));
        if (!f.code || f.code->empty())
            return eng::Status::failure(fmt::format("file list: stage entry '{}' has no code", f.name));
    }
    for (const std::string& name : list.remove) {
        if (!isSafeUpdateName(name))
            return eng::Status::failure(fmt::format("file list: refused remove name '{}'", name));
    }
    return eng::Status::success();
}

// An unset code, act or size is left out, so it reads back as unset. localName is written unquoted
// and must be a name that identifier() accepts.
std::string writeFileList(const fileList& list, std::string_view localName) {
    std::string out = fmt::format("local {} = {{\n  ver = {},\n  build = {},\n  tipWord = {},\n  stage = {{\n",
                                  localName, numberText(list.ver), quoted(list.build), quoted(list.tipWord));
    for (const stageFile& f : list.stage) {
        out += fmt::format("    {{name = {}", quoted(f.name));
        if (f.code) out += fmt::format(", code = {}", quoted(*f.code));
        if (!f.act.empty()) out += fmt::format(", act = {}", quoted(f.act));
        if (f.size) out += fmt::format(", size = {}", numberText(*f.size));
        out += "},\n";
    }
    out += "  },\n  remove = {";
    for (const std::string& name : list.remove) out += fmt::format(" {},", quoted(name));
    out += fmt::format(" }},\n}}\nreturn {}\n", localName);
    return out;
}

// Wraps the text in a value so that numberOf's rules apply.
std::optional<double> buildNumber(const fileList& list) {
    value v{list.build};
    return numberOf(&v);
}
