#pragma once

#include <optional>
#include <string>

#include "PracticeServer/PracticeServer.h"

// The server's side of the package framing. The cipher and the signature are the client's own; the framing
// is not, since a client's package takes its id and its user from the client's state.
namespace practice {

// A client sends one package a frame. Nothing for a frame that is malformed or wrongly signed.
std::optional<Received> readPackage(std::string_view frame);

// Of any type, so that a test can also play the client.
std::string writePackage(const Received& package);

}  // namespace practice
