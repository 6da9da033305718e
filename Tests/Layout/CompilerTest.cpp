/*
 * Compiles small layout sources and checks the resulting nodes, file names or error messages.
 * Tests that need shared styles or templates write them to a library file first, because the
 * layout loaded afterwards refers to them. Positions and sizes are compared as finished boxes,
 * which covers the expressions and the layout rules together.
 */
#include <gtest/gtest.h>

#include "Tests/Layout/Sources.h"

using namespace platform;
using namespace test;

TEST(LayoutCompiler, LaterStylesAndOwnAttributesWin) {
    // A style whose id is an element name applies to such elements without being asked for, hence
    // z 7 below.
    writeSource("Styles/Shared.xml", R"(<Library>
        <Style id="Node" z="7" tag="1"/>
        <Style id="faint" opacity="100" rotation="10" fontSize="20"/>
        <Style id="fainter" style="faint" opacity="50"/>
      </Library>)");
    // From weak to strong come the Node style, fainter over its base faint, turned, and the own
    // attributes. So rotation goes from 10 to 45 and scale from 2 to 3, while the empty tag clears
    // the 1 of the Node style. The fontSize of faint is passed over, although a Node has no such
    // attribute.
    const auto layout = loadSource(R"(<Layout>
        <Style id="turned" rotation="45" scale="2"/>
        <Node name="a" style="fainter turned" scale="3" tag=""/>
      </Layout>)");

    const Node* node = layout->find("a");
    EXPECT_EQ(node->z(), 7);
    EXPECT_EQ(node->opacity(), 50);
    EXPECT_EQ(node->rotation(), 45);
    EXPECT_EQ(node->scale(), (Vec2{3, 3}));
    EXPECT_EQ(node->tag(), kNoTag);
}

TEST(LayoutCompiler, TemplatesTakeParametersChildrenAndFurtherAttributes) {
    writeSource("Parts.xml", R"(<Library>
        <Template id="Box" n="1" width="{n*10}" marked="">
          <Node name="box{n:02}" size="{width} 5">
            <If value="{marked}"><Node name="mark"/></If>
            <Slot/>
          </Node>
        </Template>
      </Library>)");
    const auto layout = loadSource(R"(<Layout size="100 100">
        <Include file="Parts.xml"/>
        <Repeat var="i flag" rows="3, true; 4, false">
          <Box n="{i}" marked="{flag}" at="50%+{-(index + 1) * 2} {floor(i / 2)}"><Node name="in{i}"/></Box>
        </Repeat>
      </Layout>)");

    // Include, Repeat and the template leave no nodes of their own, so the two boxes are the only
    // children.
    ASSERT_EQ(layout->children().size(), 2u);
    // In the first row n is 3 and index 0: the width is 30, x is 50 - 2 = 48 and y is floor(3 / 2)
    // = 1. The second row gives 40, 50 - 4 = 46 and 2.
    EXPECT_EQ(layout->find("box03")->boxInParent(), (Rect{{48, 1}, {30, 5}}));
    EXPECT_EQ(layout->find("box04")->boxInParent(), (Rect{{46, 2}, {40, 5}}));
    EXPECT_TRUE(layout->find("box03/mark"));
    EXPECT_FALSE(layout->find("box04/mark"));
    EXPECT_TRUE(layout->find("box04/in4"));
}

TEST(LayoutCompiler, OneSourceMakesAFamilyOfFiles) {
    writeSource("Cards.xml", R"(<Library>
        <Repeat var="suit" in="heart club"><Repeat var="n" from="2" to="14">
          <Layout file="Cards/{suit}_{n}.csb"/>
        </Repeat></Repeat>
      </Library>)");
    const auto files = compileSources();
    // Both ends of the range count: 2 to 14 makes 13 numbers, times 2 suits.
    EXPECT_EQ(files.size(), 26u);
    EXPECT_TRUE(files.contains("Cards/club_14.csb"));
}

TEST(LayoutCompiler, MistakesAreReportedWithFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<Buton/>)", "unknown element <Buton>"},
        {R"(<Node fontSize="3"/>)", "no attribute \"fontSize\""},
        {R"(<Node style="nice"/>)", "unknown style"},
        {R"(<Style id="a" colour="1"/>)", "unknown attribute"},
        {R"(<Style id="a" style="a"/><Node style="a"/>)", "inherits from itself"},
        {R"(<Template id="A"><A/></Template><A/>)", "uses itself"},
        {R"(<Sprite picture="Nothing.png"/>)", "unknown picture"},
        {R"(<Sprite><Animate picture="0: a.png; 5: Nothing.png"/></Sprite>)", "unknown picture"},
        {R"(<Text key="NoKey"/>)", "unknown text key"},
        {R"(<Text align="middle"/>)", "must be one of"},
        {R"(<Node at="50%20 0"/>)", "is no value"},
        {R"(<Node at="{x} 0"/>)", "cannot evaluate"},
        {R"(<Node><Animate opacity="5: 0; 5: 9"/></Node>)", "rising frames"},
        {R"(<Include file="Gone.xml"/>)", "no such file"},
        {R"(<Node at=1/>)", "XML"},
    };
    for (const auto& [line, message] : cases) {
        // The mistake stands on the second line, where the report must point. Overwriting the same
        // file keeps one case from spoiling the next.
        writeSource("Bad.xml", "<Layout>\n" + line + "\n</Layout>");
        try {
            compileSources();
            ADD_FAILURE() << "accepted " << line;
        } catch (const std::exception& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find("sources/Bad.xml:2: "), std::string::npos) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
}
