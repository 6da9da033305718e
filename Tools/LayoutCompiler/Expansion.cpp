/*
 * Turns the markup under a root element into plain elements by a recursive walk that appends to an
 * output list. expand() fills in the variables of one element and then picks the case: repeats and
 * conditions unfold their children into the same list, a slot copies in the children of the
 * template's use, and a template's name gives way to its body. The variables travel down in the
 * Scope, so what a repeat or template sets is not seen outside it.
 */
#include "Tools/LayoutCompiler/Expansion.h"

#include <algorithm>

#include "Platform/Layout/Values.h"
#include "Tools/LayoutCompiler/Substitution.h"

namespace layouts {
namespace {

using platform::layout::parseNumber;
using platform::layout::split;

constexpr int kDeepestTemplate = 32;

// What an element can see at the place where it is written.
struct Scope {
    const Definitions& definitions;
    Variables variables;
    const std::vector<Markup>* slot = nullptr;  // the children of the template's use
    int depth = 0;
};

void expand(const Markup& source, const Scope& scope, std::vector<Markup>& out);

void expandChildrenInto(const Markup& parent, const Scope& scope, std::vector<Markup>& out) {
    for (const Markup& child : parent.children) expand(child, scope, out);
}

int wholeNumber(const Markup& element, std::string_view attribute) {
    const auto number = parseNumber(element.required(attribute));
    if (!number) element.fail("\"" + std::string(attribute) + "\" must be a number");
    return static_cast<int>(*number);
}

// One row of values for each round of a <Repeat>.
std::vector<std::vector<std::string>> rowsOf(const Markup& repeat) {
    std::vector<std::vector<std::string>> rows;
    if (const std::string* table = repeat.find("rows")) {
        // "a,1;b,2" gives two rows of two cells.
        for (const std::string_view row : split(*table, ";")) {
            const auto cells = split(row, ",");
            rows.emplace_back(cells.begin(), cells.end());
        }
    } else if (const std::string* words = repeat.find("in")) {
        for (const std::string_view word : split(*words)) rows.push_back({std::string(word)});
    } else {
        const int last = wholeNumber(repeat, "to");
        // Both ends count: 1 to 3 makes three rounds, 3 to 1 none.
        for (int i = wholeNumber(repeat, "from"); i <= last; ++i) rows.push_back({std::to_string(i)});
    }
    return rows;
}

// repeat has its own attributes filled in, while body is the element as written, so that its
// children meet the variables anew in each round. The scope is a copy, which keeps those variables
// from the elements after the repeat.
void expandRepeat(const Markup& repeat, const Markup& body, Scope scope, std::vector<Markup>& out) {
    repeat.allowOnly({"var", "from", "to", "in", "rows"});
    const auto names = split(repeat.required("var"));
    int index = 0;
    for (const auto& row : rowsOf(repeat)) {
        if (row.size() != names.size()) repeat.fail("each row needs one value for each variable");
        scope.variables["index"] = std::to_string(index++);
        for (size_t i = 0; i < names.size(); ++i) scope.variables[std::string(names[i])] = row[i];
        expandChildrenInto(body, scope, out);
    }
}

bool holds(const Markup& condition) {
    condition.allowOnly({"value", "in", "notIn"});
    const std::string& value = condition.required("value");
    const auto isAmong = [&](const std::string& words) {
        return std::ranges::count(split(words), value) > 0;
    };
    // "in" goes before "notIn" when both are given. With neither, an empty value, "0" and "false"
    // do not hold.
    if (const std::string* words = condition.find("in")) return isAmong(*words);
    if (const std::string* words = condition.find("notIn")) return !isAmong(*words);
    return !value.empty() && !isAmong("0 false");
}

// The attributes of the use that are no parameters go to the first element that the template makes.
void expandTemplate(const Markup& definition, Markup use, const Scope& outer, std::vector<Markup>& out) {
    // Counts templates opened inside one another; the 33rd stops with an error instead of endless
    // recursion.
    if (outer.depth == kDeepestTemplate) use.fail("the template <" + use.tag + "> uses itself without end");
    // The body starts from no variables but its parameters, so it cannot see those of the place of
    // use.
    Scope scope{outer.definitions, {}, &use.children, outer.depth + 1};
    for (const auto& [name, fallback] : definition.attributes) {
        // take() removes the parameters from the use, so that the last loop hands on the rest
        // alone. A fallback may name parameters declared before it, which already have their
        // values.
        std::string value =
            use.find(name) ? use.take(name) : substitute(fallback, scope.variables, definition);
        scope.variables[name] = std::move(value);
    }
    const size_t first = out.size();
    expandChildrenInto(definition, scope, out);
    if (out.size() == first) return;

    Markup& made = out[first];
    // Later errors on this element then point at the use and not at the template.
    made.file = use.file;
    made.line = use.line;
    for (const auto& [name, value] : use.attributes) {
        // Style names add up, so "a" in the template and "b" at the use give "a b"; other
        // attributes of the use replace those of the template.
        made.set(name, name == "style" ? made.valueOr(name) + " " + value : value);
    }
}

void expand(const Markup& source, const Scope& scope, std::vector<Markup>& out) {
    Markup element{source.tag, source.attributes, {}, source.file, source.line};
    for (auto& [name, value] : element.attributes) value = substitute(value, scope.variables, source);

    if (element.tag == "Repeat") {
        expandRepeat(element, source, scope, out);
    } else if (element.tag == "If") {
        if (holds(element)) expandChildrenInto(source, scope, out);
    } else if (element.tag == "Slot") {
        if (!scope.slot) element.fail("<Slot> outside a template");
        out.insert(out.end(), scope.slot->begin(), scope.slot->end());
    } else {
        // Children unfold here in the scope of the use, before the template gets them, so a slot
        // can insert them as they are.
        expandChildrenInto(source, scope, element.children);
        if (const Markup* definition = scope.definitions.findTemplate(element.tag)) {
            expandTemplate(*definition, std::move(element), scope, out);
        } else {
            out.push_back(std::move(element));
        }
    }
}

}  // namespace

std::vector<Markup> expandChildren(const Markup& root, const Definitions& definitions) {
    std::vector<Markup> children;
    for (const Markup& child : root.children) {
        if (!Definitions::isDefinition(child)) expand(child, {definitions, {}}, children);
    }
    return children;
}

}  // namespace layouts
