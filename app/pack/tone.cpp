/*
 * Prepares the bytes of a sound clip: a JSON source with a Tone becomes a 16-bit mono wave file,
 * while any other source is decoded once and passed on unchanged. The samples come from a sine
 * whose pitch glides through the listed tones and whose loudness fades towards the end.
 */
#include "app/pack/tone.h"

#include <cmath>
#include <numbers>

#include "engine/base/fields.h"
#include "engine/base/text.h"
#include "engine/json/json.h"
#include "engine/media/audio/audio_clip.h"

namespace darbi {
namespace {

constexpr int kSampleRate = 22050;
constexpr int kBytesPerSample = 2;
/// Of the loudest sample that 16 bits hold; the mixer adds sounds together, so one alone leaves room.
constexpr float kLoudness = 0.5f;
/// The rise at the start, which keeps a click out.
constexpr float kAttackSeconds = 0.005f;
constexpr float kLongestSeconds = 10;
constexpr float kLowestPitch = 20;
constexpr float kHighestPitch = 20000;

struct ClipSource {
  DARBI_RECORD(ClipSource);
  DARBI_FIELD(float, Length);
  DARBI_FIELD(std::optional<std::vector<float>>, Tone);
};

void Put(Bytes& out, uint32_t value, int size) {
  // Lowest byte first: 0x1234 in two bytes goes out as 34, then 12.
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>(value >> 8 * i & 0xFF));
}

Bytes WaveHeader(uint32_t dataSize) {
  Bytes out = "RIFF";
  // Counts what follows this field: the other 36 bytes of the header and the samples.
  Put(out, 36 + dataSize, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // plain samples
  Put(out, 1, 2);  // one channel
  Put(out, kSampleRate, 4);
  Put(out, kSampleRate * kBytesPerSample, 4);
  Put(out, kBytesPerSample, 2);
  Put(out, 8 * kBytesPerSample, 2);
  out += "data";
  Put(out, dataSize, 4);
  return out;
}

/// The pitch at a share of the way through, between the two tones that it lies between.
float PitchAt(const std::vector<float>& tones, float share) {
  if (tones.size() == 1) return tones.front();
  const float place = share * static_cast<float>(tones.size() - 1);
  // Three tones at a share of 0.75 give place 1.5, halfway from the second to the third. The cap
  // keeps from + 1 inside the list even at a share of 1.
  const size_t from = std::min(static_cast<size_t>(place), tones.size() - 2);
  return std::lerp(tones[from], tones[from + 1], place - static_cast<float>(from));
}

Bytes Synthesise(const std::string& name, float seconds, const std::vector<float>& tones) {
  // Written as a negated range so that NaN is refused too.
  if (!(seconds > 0 && seconds <= kLongestSeconds)) {
    Fail("{}: Length: a tone lasts more than 0 and at most {} seconds", name, kLongestSeconds);
  }
  if (tones.empty()) Fail("{}: Tone: a tone needs at least one pitch", name);
  for (const float pitch : tones) {
    if (!(pitch >= kLowestPitch && pitch <= kHighestPitch))
      Fail("{}: Tone: {} is not a pitch from {} to {} hertz", name, pitch, kLowestPitch, kHighestPitch);
  }
  const auto count = static_cast<int>(std::lround(seconds * kSampleRate));
  Bytes wave = WaveHeader(static_cast<uint32_t>(count * kBytesPerSample));
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / kSampleRate;
    const float share = static_cast<float>(i) / static_cast<float>(count);
    // Rises over about the first 110 samples and falls as a square: halfway through, a quarter is
    // left.
    const float envelope = std::min(time / kAttackSeconds, 1.0f) * (1 - share) * (1 - share);
    const auto sample = static_cast<int16_t>(std::lround(kLoudness * INT16_MAX * envelope * std::sin(phase)));
    Put(wave, static_cast<uint16_t>(sample), kBytesPerSample);
    // Adding up the phase keeps the wave unbroken while the pitch changes; at 441 hertz a full
    // turn takes 50 samples.
    phase += 2 * std::numbers::pi * PitchAt(tones, share) / kSampleRate;
  }
  return wave;
}

}  // namespace

Bytes PreparedClip(const std::string& name, const Bytes& source) {
  if (Text::Trim(source).starts_with('{')) {
    const auto clip = FromJsonText<ClipSource>(source, kStrictJson);
    if (clip.Tone) return Synthesise(name, clip.Length, *clip.Tone);
  }
  // The decoded clip is dropped; a JSON source without a Tone gets here too.
  AssetType<AudioClip>::Decode(name, source);
  return source;
}

}  // namespace darbi
