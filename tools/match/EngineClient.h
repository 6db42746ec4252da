// One engine of a match: an engine program (see Engines/EngineClient.h) or our
// engine inside this program (the front end's core without its text, one
// engine object per client). The match asks each for a move in the game so
// far; a dead, silent or confused engine answers no move.
#pragma once

#include <memory>

#include "Engines/EngineClient.h"

namespace match {

using engines::EngineClient;
using engines::EngineSpec;
using engines::ParseProtocol;
using engines::Protocol;

std::unique_ptr<EngineClient> MakeEngineClient(const EngineSpec& spec);

}  // namespace match
