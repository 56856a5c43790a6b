#pragma once

#include <string>

#include "engine/base/files.h"

namespace darbi {

/// The WAV file for a clip of the content. A clip's source is a WAV file, or JSON with its "Length" in seconds and,
/// for a clip that is heard, its "Tone": the pitches in hertz that it glides through, from its start to its end. A
/// tone starts at once and fades out over its length, like a struck bell. JSON without a tone is a silent clip.
Bytes PreparedClip(const std::string& name, const Bytes& source);

}  // namespace darbi
