#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "Tools/LayoutCompiler/Markup.h"

using Canvas = std::shared_ptr<cairo_surface_t>;

Canvas makeCanvas(int width, int height);
void saveCanvas(const Canvas& canvas, const std::string& path);  // ".png" or ".jpg"

// Draws an <svg> element, which may also hold <Icon>, <Words> and <Emoji>, stretched to that many pixels.
Canvas drawSvg(layouts::Markup svg, int width, int height);

// The advance of a text in the bold face, in points.
float measureWords(const std::string& text, float size);

// The numbers of an attribute; it fails the build unless there are one or `count` of them. One stands for
// all.
std::vector<float> numbersOf(const layouts::Markup& element, const std::string& attribute, std::size_t count);
