/*
 * Enciphers text by substitution, with a row that changes at each position, and reverses it. Codes
 * within the range of the rows become one character; the others become a mark followed by a
 * character of the row, or a mark alone for the lowest byte. Deciphering looks characters up in a
 * table of places that is built once from the same rows. Both directions choose the row by the
 * position in the plain text, not in the line, which the marks make longer; counting line
 * characters would put the two out of step.
 */
#include "Classes/Network/Connection/pkg_helper.h"

#include <array>
#include <cstdint>

namespace pkg_helper {
namespace {

// Each row is a shuffle of the codes kFirst to kLast. The server has the same rows.
constexpr std::array<std::string_view, 16> pkg_cipher_rows{
    R"row(Cyg@Sj]BVvQiK|?AD6:_bqa*ls.+-2LtuI9(w$%e&d'x3M85rUFW[n/Hz,R>"T;1f}YPoJN)O<Z#\{Ek0m`ph4XGc7=^)row",
    R"row(>D8zO1ca2B<^6=J#"I.f@]CMU;QSxK9hn|i4o$sPg_qYVw%)3+,GjL-HpblT/NArvk{d'5tRXm\e0:?W`*7(}E[ZyFu&)row",
    R"row(Z<[5+rSNkcp^P6/3|g$l'B0)O@=u]wj-hW4QAo{ab`eJCTK,(fzms\MtXv&DE?iy8>}Y2d.R*I9nF7:#GH;q%"VU1_xL)row",
    R"row(Y_`1GZ7"i^tnl@[9vuMqPf>d|&V#xr6c/':s{.X5w2%OToNzB?b+;\]IUA(agH0Cj-hy8DQE*K,)S3Fm4Rp}k<=WLe$J)row",
    R"row(9L}Z[f`14y+H|-UBT{(;mhQF%6zKYx*lGkC:Wq#E$Mj]@d'0^_iPDw"7)&/8.orevXtOsVpb\A>3RgSJ52=a?uNc,<nI)row",
    R"row(&)$wVeX(GzM#uS*AEv5no}37hyamptTQ@1x.qijN[,{>6LICJHP'Fds%ZObK_|^+:WfU<k=9]R4\-;`82BYg0Dl?cr"/)row",
    R"row(g?8Fk0;ifCRW#5|6,7`q)I"LSltBMO-zrPT{E=d[pmKh&a3H>]\19vJ'G:n%@D.<}cw^/uZ(_Y$U2XxyeQA+s*4NojVb)row",
    R"row(9/+n_iPMheb#-IK}yvJ]of"?Aq@=0UB8Ld3mr.6'c^s|W<gH4TE$`NCk{2p5Qa:jxu;FGSR1w)Z,zt*V[>7OY\(XlD&%)row",
    R"row(wbm26_),:8AD]j`X@ku5ta[inM+Ih(e;x\HW"<3Z-R%|s0orO*EP&.zgf/9B{UG=N?L1CT'v^lSqc$QJKy7Vd}>YFp#4)row",
    R"row(y@5QMH#S<8wTD.V+t>e=W(6EfAx"CcKqah:`vI]z3/XB%O*1,')-mFY2_Rl&|g9\Uid4Zon}b{k?$Ns0uGJ[;7r^LpPj)row",
    R"row(HuE7Bt-]Nq<hxgdnpeMsb|FQ1a_j`A,?fc=('O.02vLRW$Kik:@*+5YU[};PI&>T)3%4"\r/^J{X86ZVzG#wSlDm9oCy)row",
    R"row(#]pK^Db<VWN$C+Fok5)4GH*i/?l7qv6TROwXQA-_a{1d.x[(mc8fUI:zL%Pr93euh>&g'=y"sJB\@YtZ;jM,S|}`0E2n)row",
    R"row(:C5xSic.2f}m%R@je-4PMNABLoIwJ9l[Z'<)nbr(HVUvK0=Eq]G&OXs*zy>73h?+\^uaT|;W_6$Q8,F/gpdkYD"1`{#t)row",
    R"row(jX9ecNn6>(1I#Sgf/wV[+Bim"QF<ZOG;.U3`uoa*@5^$vk{PCY0%:,sl_zhH?T&W}AqyEt=MJKd2)rpLxb8RD|\]4-'7)row",
    R"row(v3J'.t#gx/a=4_8Z+udAWRB,*irKVO-;T<Uo@l|c92`DY0n(y}E6bqf:5[]Q{p&MXCjzG%sek"SPL>w7?)^$1HNI\hFm)row",
    R"row(%QD>{<oH^1=CwNF|e:]-;V6P,sY5`kux4WhR\*_pXjAUB[z2'.@bdaS9IKO78)y0$+r&GfETM"n3vgq?(iLZ/}J#ltcm)row",
};

// The codes from '"' to '}', 125 - 34 + 1 = 92 of them, so the places in a row run from 0 to 91.
constexpr int kFirst = 34;
constexpr int kLast = 125;
constexpr int kLowestByte = -128;

// No row holds these.
constexpr char kLowestByteMark = '\t';
// This mark may stand before either of the row marks, so one byte can take three characters: -10
// becomes ' ', '~' and the character at place 24.
constexpr char kNegativeMark = ' ';
constexpr char kBelowRowMark = '~';
constexpr char kAboveRowMark = '!';

// Key 20 at position 3 gives 23 % 16 = row 7. The unsigned cast keeps a negative key in range: -1
// at position 0 gives row 15.
std::size_t rowNumber(int key, std::size_t position) {
    return (static_cast<unsigned>(key) + position) % pkg_cipher_rows.size();
}

std::string_view rowAt(int key, std::size_t position) {
    return pkg_cipher_rows[rowNumber(key, position)];
}

// Where each character stands in each row, or -1: a look-up in place of a search along the row.
using Places = std::array<std::array<std::int8_t, 128>, pkg_cipher_rows.size()>;

const Places& placesInRows() {
    // Filled on the first call and only read afterwards; the language makes that first
    // initialisation happen once even when threads race for it.
    static const Places places = [] {
        Places found;
        for (std::size_t row = 0; row < found.size(); ++row) {
            // What stays at -1 is not in the row, and that includes the marks, so a misplaced mark
            // is refused as a character.
            found[row].fill(-1);
            for (std::size_t place = 0; place < pkg_cipher_rows[row].size(); ++place)
                found[row][static_cast<unsigned char>(pkg_cipher_rows[row][place])] =
                    static_cast<std::int8_t>(place);
        }
        return found;
    }();
    return places;
}

int placeIn(std::size_t row, char character) {
    const auto code = static_cast<unsigned char>(character);
    // The table has 128 entries for each row, so a higher code must not be used as an index.
    return code < 128 ? placesInRows()[row][code] : -1;
}

}  // namespace

std::string encrpy_data(std::string_view text, int key) {
    // Without a zero byte find gives npos, and the whole text is kept.
    text = text.substr(0, text.find('\0'));
    std::string line;
    line.reserve(text.size());
    for (std::size_t position = 0; position < text.size(); ++position) {
        // The cast gives -128 to 127 whether or not char is signed on the platform, so the bytes
        // from 128 up count as negative.
        int code = static_cast<signed char>(text[position]);
        if (code == kLowestByte) {
            line += kLowestByteMark;
            continue;
        }
        if (code < 0) {
            line += kNegativeMark;
            code = -code;
        }
        const std::string_view row = rowAt(key, position);
        // Code 10 takes place 34 - 10 = 24 after '~', code 126 takes place 126 - 125 = 1 after
        // '!', and code 65 takes place 65 - 34 = 31 with no mark. Zero cannot occur here, so the
        // places below the row run from 1 to 33.
        if (code < kFirst) {
            line += {kBelowRowMark, row[kFirst - code]};
        } else if (code > kLast) {
            line += {kAboveRowMark, row[code - kLast]};
        } else {
            line += row[code - kFirst];
        }
    }
    return line;
}

std::optional<std::string> decrpy_data(std::string_view text, int key) {
    std::string plain(text);
    const std::optional<std::size_t> length = decrpy_data_in_place(plain, key);
    if (!length) return std::nullopt;
    plain.resize(*length);
    return plain;
}

// Each plain byte takes at least one character of the line, so it is written where it was already read.
std::optional<std::size_t> decrpy_data_in_place(std::span<char> line, int key) {
    std::size_t read = 0;
    std::size_t written = 0;
    // Steps over the mark if it comes next; otherwise, or at the end of the line, read stays where
    // it is.
    const auto take = [&](char mark) {
        const bool isThere = read < line.size() && line[read] == mark;
        read += isThere;
        return isThere;
    };
    while (read < line.size()) {
        // The marks are tried in the order in which enciphering writes them: the sign first, then
        // the mark of the row.
        const bool isNegative = take(kNegativeMark);
        if (take(kLowestByteMark)) {
            line[written++] = static_cast<char>(kLowestByte);
            continue;
        }
        const bool isBelow = take(kBelowRowMark);
        const bool isAbove = !isBelow && take(kAboveRowMark);
        // The count of bytes written is the position in the plain text, which is what enciphering
        // chose the row by. A line that ends right after a mark gives -1.
        const int place = read < line.size() ? placeIn(rowNumber(key, written), line[read]) : -1;
        // The start of the line may already be overwritten by now, so after a failure the caller
        // no longer has the enciphered text.
        if (place < 0) return std::nullopt;
        ++read;
        // Undoes the shifts: place 24 below the row gives 34 - 24 = 10, and place 1 above it gives
        // 125 + 1 = 126.
        const int code = isBelow ? kFirst - place : (isAbove ? kLast : kFirst) + place;
        line[written++] = static_cast<char>(isNegative ? -code : code);
    }
    return written;
}

}  // namespace pkg_helper
