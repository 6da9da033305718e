// Draws layouts into a PNG file, without any of the game's code.

#include <tinyxml2.h>

#include <cstdio>
#include <map>

#include "Platform/Base/Log.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/Surface.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"

using namespace platform;

namespace {

// Also the default frame size, at which one design unit is one pixel.
constexpr Size kDesignSize{1136, 640};
constexpr const char* kUsage = "usage: layout-preview OUTPUT.png LAYOUT.csb... [--size WxH] [--frame N]";

struct Options {
    std::vector<std::string> files;  // the output, then the layouts
    Size frameSize = kDesignSize;
    std::optional<int> frame;
};

std::optional<Options> readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--size") {
            // Bound by reference, so sscanf writes straight into the options.
            auto& [width, height] = options.frameSize;
            if (++i == argc || std::sscanf(argv[i], "%fx%f", &width, &height) != 2) return {};
        } else if (word == "--frame") {
            // emplace() sets the frame to 0 and gives sscanf a place to write. When parsing fails
            // the options are dropped as a whole.
            if (++i == argc || std::sscanf(argv[i], "%d", &options.frame.emplace()) != 1) return {};
        } else {
            options.files.push_back(word);
        }
    }
    // One output and at least one layout are needed.
    if (options.files.size() < 2 || !options.files.front().ends_with(".png")) return {};
    return options;
}

void useBuiltTexts() {
    tinyxml2::XMLDocument document;
    // Without the file the text source stays as it was.
    if (document.LoadFile(files::resourcePath("Data/text_en.xml").c_str()) != tinyxml2::XML_SUCCESS) return;
    std::map<std::string, std::string> texts;
    for (auto* text = document.RootElement()->FirstChildElement(); text; text = text->NextSiblingElement()) {
        // Entries without a key or text are skipped, and the last of several equal keys wins.
        if (text->Attribute("key") && text->GetText()) texts[text->Attribute("key")] = text->GetText();
    }
    // The lambda owns a copy of the map, which outlives this function. It is mutable because
    // operator[] adds an empty text for an unknown key.
    setLayoutTextSource([texts](const std::string& key) mutable { return texts[key]; });
}

Ref<Scene> compose(const Options& options) {
    const auto scene = make<Scene>();
    if (const auto backdrop = Sprite::create("Background/GamePublic_bg.jpg")) {
        backdrop->setSize(visibleSize());
        backdrop->setPosition(visibleSize().center());
        scene->addChild(backdrop);
    }
    for (auto name = options.files.begin() + 1; name != options.files.end(); ++name) {
        const Ref<Layout> layout = loadLayout(*name);
        // One layout that does not load leaves the others in the picture.
        if (!layout) continue;
        // Centres the layout: 400 points wide in a visible width of 1136, it starts at 568 - 200 =
        // 368.
        layout->setPosition(visibleSize().center() - layout->size().center());
        if (options.frame) layout->standAt(*options.frame);
        scene->addChild(layout);
    }
    return scene;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = readOptions(argc, argv);
    if (!options) return fail(kUsage);

    std::string problem;
    const Size frame = options->frameSize;
    const auto surface = Surface::openOffscreen(frame, problem);
    if (!surface) return fail(problem);

    Stage& stage = Stage::get();
    // Compares the aspect ratios without dividing. 2000x1000 gives 1280000 > 1136000, so the
    // height is fixed and extra width shows; 1024x768 fixes the width.
    const bool isWider = frame.width * kDesignSize.height > kDesignSize.width * frame.height;
    stage.setFrameSize(frame);
    stage.setDesignSize(kDesignSize, isWider ? DesignFit::FixedHeight : DesignFit::FixedWidth);
    useBuiltTexts();
    // compose() places things by visibleSize() and loads layouts, so the sizes and texts are set
    // before it.
    stage.runScene(compose(*options));
    stage.step();
    surface->draw();
    if (!surface->saveScreenshot(options->files.front()))
        return fail("cannot write " + options->files.front());
    // The picture is written even when resources are missing, but the exit code still reports
    // them.
    return takeMissingResources().empty() ? 0 : 1;
}
