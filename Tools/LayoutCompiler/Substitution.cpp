/*
 * Replaces the braced fields of an attribute value by text. substitute() finds each field and
 * evaluate() decides what it is: the exact name of a variable is copied verbatim, and the rest
 * goes to Arithmetic, a recursive descent parser, and is then rounded and formatted. Errors are
 * reported at the element that holds the attribute.
 */
#include "Tools/LayoutCompiler/Substitution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "Platform/Layout/Values.h"

namespace layouts {
namespace {

// Degrees times this gives the radians that std::sin and std::cos expect, so sin(30) is 0.5.
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// Hides the noise of floating point and shortens fractions: 10/3 becomes 3.333.
constexpr double kPrecision = 1000;  // results keep three decimals

// Evaluates + - * / %, brackets, variables, and floor(), sin() and cos() of degrees.
class Arithmetic {
public:
    Arithmetic(std::string_view text, const Variables& variables, const Markup& where)
        : text_(text), rest_(text), variables_(variables), where_(where) {}

    double evaluate() {
        const double result = sum();
        // Text left over means a syntax error, as in "2 3". A result that is not finite, as from
        // "5/0", fails here too.
        if (!rest_.empty() || !std::isfinite(result)) fail();
        return result;
    }

private:
    [[noreturn]] void fail() const { where_.fail("cannot evaluate {" + std::string(text_) + "}"); }

    // Blanks are skipped even when the sign does not match. The last failed attempt therefore also
    // eats trailing blanks, which evaluate() relies on when it tests for an empty rest.
    bool accept(char sign) {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        if (!rest_.starts_with(sign)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    double sum() {
        // Works from left to right, so 10-4-3 is 3. Operands come from product(), which makes * /
        // % bind tighter.
        for (double result = product();;) {
            if (accept('+')) {
                result += product();
            } else if (accept('-')) {
                result -= product();
            } else {
                return result;
            }
        }
    }

    double product() {
        for (double result = factor();;) {
            if (accept('*')) {
                result *= factor();
            } else if (accept('/')) {
                result /= factor();
            } else if (accept('%')) {
                // The result takes the sign of the left operand: -1 % 3 is -1, not 2.
                result = std::fmod(result, factor());
            } else {
                return result;
            }
        }
    }

    double factor() {
        // Recursion allows repeated signs, so 2--3 is 5.
        if (accept('-')) return -factor();
        if (accept('(')) return bracketed();
        std::string_view word = rest_.substr(0, rest_.find_first_of("+-*/%() "));
        rest_.remove_prefix(word.size());
        // A bracket right after a word makes it a function name, so this comes before the lookup
        // of variables.
        if (accept('(')) return call(word, bracketed());
        // The variable's text is parsed as one number and not as an expression, so "-5" works
        // although '-' would end a word in the formula.
        if (const auto variable = variables_.find(word); variable != variables_.end())
            word = variable->second;
        const auto number = platform::layout::parseNumber(word);
        if (!number) fail();
        return *number;
    }

    double bracketed() {
        // The opening bracket has already been taken by accept().
        const double result = sum();
        if (!accept(')')) fail();
        return result;
    }

    double call(std::string_view function, double argument) const {
        if (function == "floor") return std::floor(argument);
        if (function == "sin") return std::sin(argument * kRadiansPerDegree);
        if (function == "cos") return std::cos(argument * kRadiansPerDegree);
        fail();
    }

    std::string_view text_;
    std::string_view rest_;
    const Variables& variables_;
    const Markup& where_;
};

std::string evaluate(std::string_view field, const Variables& variables, const Markup& where) {
    // A variable on its own may hold any text and keeps its form: "007" stays "007", whereas {n+0}
    // gives 7.
    if (const auto variable = variables.find(field); variable != variables.end()) return variable->second;

    const size_t colon = field.find(':');
    const auto number = [&](std::string_view text) { return Arithmetic(text, variables, where).evaluate(); };
    // The part after the colon is the least width, filled with zeros: {i*2:02} with i = 3 gives
    // 06. Width 0 adds nothing.
    const int digits =
        colon == std::string_view::npos ? 0 : static_cast<int>(number(field.substr(colon + 1)));
    const double rounded = std::round(number(field.substr(0, colon)) * kPrecision) / kPrecision;
    char text[32];
    std::snprintf(text, sizeof text, "%0*.12g", digits, rounded + 0.0);  // adding 0 turns -0 into 0
    return text;
}

}  // namespace

std::string substitute(std::string_view text, const Variables& variables, const Markup& where) {
    std::string result;
    for (size_t open; (open = text.find('{')) != std::string_view::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) where.fail("a \"{\" is not closed");
        const std::string value = evaluate(text.substr(open + 1, close - open - 1), variables, where);
        // The text before the field goes in first, because the next test looks at how the result
        // ends.
        result += text.substr(0, open);
        // "50%+{x}" must stay a length when x is negative.
        if (value.starts_with('-') && result.ends_with("%+")) result.pop_back();
        result += value;
        // Continues behind the field, so braces inside a substituted value are not evaluated
        // again.
        text.remove_prefix(close + 1);
    }
    return result.append(text);
}

}  // namespace layouts
