#pragma once

#include <filesystem>
#include <set>
#include <string>

class Output;

// The builder's steps. Each reads one folder of Resources/, which Resources/README.md describes.

// Gives the names of all pictures.
std::set<std::string> buildArt(const std::filesystem::path& folder, Output& output);

// Gives all text keys.
std::set<std::string> buildTexts(const std::filesystem::path& folder, Output& output);

void buildSounds(const std::filesystem::path& folder, Output& output);
