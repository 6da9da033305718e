#include "Platform/Layout/Blueprint.h"

#include <tinyxml2.h>

namespace platform::layout {
namespace {

using tinyxml2::XMLElement;

bool readAttributes(const XMLElement& xml, Blueprint& blueprint) {
    for (const auto* given = xml.FirstAttribute(); given; given = given->Next()) {
        const Attribute* attribute = findAttribute(given->Name(), blueprint.element);
        auto value = attribute ? parseValue(attribute->type, given->Value()) : std::nullopt;
        if (!value) return false;
        blueprint.attributes.emplace_back(attribute->name, std::move(*value));
    }
    return true;
}

bool readTracks(const XMLElement& xml, Blueprint& blueprint) {
    for (const auto* given = xml.FirstAttribute(); given; given = given->Next()) {
        const TrackKind* kind = findTrackKind(given->Name());
        auto keyframes = kind ? parseKeyframes(kind->type, given->Value()) : std::nullopt;
        if (!keyframes) return false;
        blueprint.tracks.push_back({kind->property, std::move(*keyframes)});
    }
    return true;
}

bool readEvent(const XMLElement& xml, Blueprint& blueprint) {
    const char* name = xml.Attribute("name");
    if (name) blueprint.events.push_back({xml.IntAttribute("frame"), name});
    return name != nullptr;
}

bool readElement(const XMLElement& xml, Blueprint& blueprint) {
    const auto element = findElement(xml.Name());
    if (!element) return false;
    blueprint.element = *element;
    bool sound = readAttributes(xml, blueprint);
    for (const auto* child = xml.FirstChildElement(); child && sound; child = child->NextSiblingElement()) {
        if (child->Name() == kAnimateTag) {
            sound = readTracks(*child, blueprint);
        } else if (child->Name() == kEventTag) {
            sound = readEvent(*child, blueprint);
        } else {
            sound = readElement(*child, blueprint.children.emplace_back());
        }
    }
    return sound;
}

}  // namespace

std::optional<Blueprint> readBlueprint(const std::string& bytes) {
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS || !document.RootElement())
        return {};
    Blueprint root;
    if (!readElement(*document.RootElement(), root)) return {};
    return root;
}

}  // namespace platform::layout
