// Sound handles: WAV and Ogg Vorbis checked when loaded and decoded in the
// background to PCM at the output format (music while it plays); the play /
// stop / volume / loop-point operations on voices.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kit_state.hpp"
#include "platform/sound/kit_sound.hpp"
#include "platform/sound/kit_sound_table.hpp"
#include "platform/workers/kit_workers.hpp"

namespace kit {
namespace detail {
namespace {

// Linear interpolation to the output rate. Done here rather than by SDL's
// audio stream, which drops the last few milliseconds of a resampled sound.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& in, int rate) {
    // Sizes here count stereo frames, two samples each. The length is rounded to the nearest
    // output frame: 100 frames at half the output rate become 200. Empty input gives zero output
    // frames, so the loop that indexes the input does not run.
    const std::int64_t inFrames = static_cast<std::int64_t>(in.size() / 2);
    const std::int64_t outFrames = (inFrames * kAudioRate + rate / 2) / rate;
    std::vector<std::int16_t> out(static_cast<size_t>(outFrames) * 2);
    for (std::int64_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * rate / kAudioRate;
        // Both neighbours are clamped to the last input frame. At half the output rate, output
        // frame 3 lies at 1.5 and blends frames 1 and 2 equally; with 100 input frames, output
        // frame 199 lies at 99.5, so both neighbours are frame 99 and its value is held.
        const std::int64_t a = std::min(static_cast<std::int64_t>(at), inFrames - 1);
        const std::int64_t b = std::min(a + 1, inFrames - 1);
        const double t = at - static_cast<double>(a);
        for (int c = 0; c < 2; ++c) {
            double v = in[static_cast<size_t>(a * 2 + c)] * (1 - t) + in[static_cast<size_t>(b * 2 + c)] * t;
            out[static_cast<size_t>(i * 2 + c)] = static_cast<std::int16_t>(std::lround(v));
        }
    }
    return out;
}

// Converts any PCM layout to the mixer's stereo 16-bit at kAudioRate.
bool ConvertToOutput(const Uint8* data, int bytes, SDL_AudioFormat format, int channels, int rate,
                     std::vector<std::int16_t>& out) {
    if (channels <= 0 || rate <= 0) return false;
    // The stream gets the same rate on both sides, so it changes just the sample format and
    // channel count; Resample does the rate afterwards.
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 2, rate);
    if (!stream) return false;
    // The flush tells the stream that no more input follows, so whatever it still holds back
    // becomes available before the size is asked for.
    bool ok = SDL_AudioStreamPut(stream, data, bytes) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        int available = SDL_AudioStreamAvailable(stream);
        out.resize(static_cast<size_t>(available) / sizeof(std::int16_t));
        int got = SDL_AudioStreamGet(stream, out.data(), available);
        ok = got >= 0;
        // Cuts the buffer to what was really delivered, in whole stereo frames: 7 samples become
        // 6. A failed read leaves it empty.
        out.resize(ok ? static_cast<size_t>(got) / sizeof(std::int16_t) / 2 * 2 : 0);
    }
    SDL_FreeAudioStream(stream);
    if (ok && rate != kAudioRate && !out.empty()) out = Resample(out, rate);
    return ok;
}

bool DecodeWav(const std::string& path, std::vector<std::int16_t>& out) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length)) return false;
    // SDL owns the loaded bytes, so they are converted into out before being freed, and freed
    // whether or not the conversion worked.
    bool ok = ConvertToOutput(data, static_cast<int>(length), wavFormat.format, wavFormat.channels, wavFormat.freq, out);
    SDL_FreeWAV(data);
    return ok;
}

constexpr long kOggReadBytes = 16384;
constexpr std::int64_t kStreamChunkFrames = 8192;  // samples handed to the mixer at a time

// Decodes an opened piece into samples as the mixer plays it. Stereo at the
// output rate goes straight through in chunks; any other layout is decoded
// whole and converted at once (still here, off the frame thread).
void DecodeOggInBackground(OggVorbis_File* file, std::shared_ptr<SoundSamples> samples) {
    // Channel count and rate are copied out because they are still needed after ov_clear has
    // released the file's info.
    vorbis_info* info = ov_info(file, -1);
    const int channels = info ? info->channels : 0;
    const int rate = info ? static_cast<int>(info->rate) : 0;
    const bool direct = channels == 2 && rate == kAudioRate;
    std::vector<char> pcm;
    char buffer[kOggReadBytes];
    int section = 0;
    long got = 0;
    bool abandoned = false;
    // Appends the pending bytes to the shared samples. The insert may move the PCM buffer, so it
    // happens under the lock that the mixer holds while reading it. The abandoned flag is copied
    // to a local so the read loop can test it without locking.
    auto handOver = [&] {
        std::lock_guard lock(AudioMutex());
        abandoned = samples->abandoned;
        if (abandoned) return;
        const auto* data = reinterpret_cast<const std::int16_t*>(pcm.data());
        samples->pcm.insert(samples->pcm.end(), data, data + pcm.size() / sizeof(std::int16_t));
        samples->frames = static_cast<std::int64_t>(samples->pcm.size() / 2);
        SamplesGrown().notify_all();
    };
    if (direct) {
        // Reserving the whole length up front spares later chunks from regrowing the buffer while
        // the mixer waits for the lock. An unknown length comes back negative and is skipped.
        const ogg_int64_t total = ov_pcm_total(file, -1);
        std::lock_guard lock(AudioMutex());
        if (total > 0) samples->pcm.reserve(static_cast<size_t>(total) * 2);
    }
    // Reads signed 16-bit samples in the machine's byte order. Zero means the end of the piece and
    // a negative value an error; both end the loop, and got keeps which it was.
    while (!abandoned &&
           (got = ov_read(file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section)) > 0) {
        pcm.insert(pcm.end(), buffer, buffer + got);
        // A stereo 16-bit frame takes 4 bytes, so a chunk goes out once 8192 * 4 = 32768 bytes
        // have gathered, which takes at least two reads.
        if (direct && static_cast<std::int64_t>(pcm.size()) >= kStreamChunkFrames * 4) {
            handOver();
            pcm.clear();
        }
    }
    ov_clear(file);
    delete file;
    std::vector<std::int16_t> converted;
    bool convertedOk = direct || ConvertToOutput(reinterpret_cast<const Uint8*>(pcm.data()),
                                                 static_cast<int>(pcm.size()), AUDIO_S16SYS, channels, rate,
                                                 converted);
    // Delivers the last chunk, usually shorter than the rest. It must come before the lock below,
    // because handOver takes the same non-recursive mutex.
    if (direct && !abandoned) handOver();
    std::lock_guard lock(AudioMutex());
    // A converted piece is published only if decoding reached its end without an error; a direct
    // piece keeps the chunks already handed over.
    if (!direct && convertedOk && got == 0 && !samples->abandoned) {
        samples->pcm = std::move(converted);
        samples->frames = static_cast<std::int64_t>(samples->pcm.size() / 2);
    }
    // Set on failure and abandonment too: headless mixing waits for this flag or for more frames,
    // and would otherwise block for good.
    samples->complete = true;
    SamplesGrown().notify_all();
}

// Opens a piece here (so a file that is no Ogg Vorbis fails at once) and
// leaves the decoding to a background thread.
std::shared_ptr<SoundSamples> StartOggDecoding(const std::string& path) {
    // Allocated on the heap because the background job outlives this call; that job clears and
    // deletes it. Until the job starts, each failure path here must do so.
    auto* file = new OggVorbis_File;
    if (ov_fopen(path.c_str(), file) != 0) {
        delete file;
        return nullptr;
    }
    vorbis_info* info = ov_info(file, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        ov_clear(file);
        delete file;
        return nullptr;
    }
    auto samples = std::make_shared<SoundSamples>();
    // Must be cleared before the job starts, since the default is true and a later write could
    // overwrite the decoder's own result.
    samples->complete = false;
    RunInBackground([file, samples] { DecodeOggInBackground(file, samples); });
    return samples;
}

bool IsWav(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char head[12] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

// A WAV file is decoded whole in the background; a voice played before that
// is done waits for it (as with music). A file that turns out broken plays nothing.
std::shared_ptr<SoundSamples> StartWavDecoding(const std::string& path) {
    // Only the header is checked here, so a WAV with a damaged body still gets a handle, and its
    // failure shows up later as complete samples with no frames.
    if (!IsWav(path)) return nullptr;
    auto samples = std::make_shared<SoundSamples>();
    samples->complete = false;
    RunInBackground([path, samples] {
        std::vector<std::int16_t> pcm;
        // Decoding runs without the lock so the mixer is not held up; just the finished buffer is
        // moved in under it.
        bool ok = DecodeWav(path, pcm);
        std::lock_guard lock(AudioMutex());
        if (ok && !samples->abandoned) {
            samples->pcm = std::move(pcm);
            samples->frames = static_cast<std::int64_t>(samples->pcm.size() / 2);
        }
        samples->complete = true;
        SamplesGrown().notify_all();
    });
    return samples;
}

bool IsOgg(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char magic[4] = {};
    size_t n = std::fread(magic, 1, 4, f);
    std::fclose(f);
    return n == 4 && std::memcmp(magic, "OggS", 4) == 0;
}

// Call with AudioMutex held and use the pointer only while holding it: LoadSound may grow the
// table and move its records. Negative, out-of-range and freed handles all give null.
SoundRecord* Find(SoundHandle sound) {
    auto& sounds = Sounds();
    if (sound < 0 || sound >= static_cast<int>(sounds.size())) return nullptr;
    SoundRecord& record = sounds[static_cast<size_t>(sound)];
    return record.used ? &record : nullptr;
}

}  // namespace

std::vector<SoundRecord>& Sounds() {
    static std::vector<SoundRecord> sounds;
    return sounds;
}

std::mutex& AudioMutex() {
    static std::mutex mutex;
    return mutex;
}

std::condition_variable& SamplesGrown() {
    static std::condition_variable grown;
    return grown;
}

void FreeAllSounds() {
    {
        std::lock_guard lock(AudioMutex());
        // Running decoders hold their own reference to the samples, so clearing the table does not
        // stop them; the flag does. Freed slots have no samples.
        for (auto& sound : Sounds())
            if (sound.samples) sound.samples->abandoned = true;
        Sounds().clear();
    }
}

}  // namespace detail

using detail::AudioMutex;

SoundHandle LoadSound(const char* path, int playBuffers) {
    std::string resolved = LayeredPath(path);
    std::shared_ptr<detail::SoundSamples> samples;
    if (path)
        samples = detail::IsOgg(resolved) ? detail::StartOggDecoding(resolved) : detail::StartWavDecoding(resolved);
    if (!samples) {
        ++detail::State().loadFailures;
        std::fprintf(stderr, "kit: cannot load sound %s\n", path ? path : "(null)");
        return -1;
    }
    detail::SoundRecord record;
    record.used = true;
    record.samples = std::move(samples);
    // At least one voice, so PlaySound can always index the list and take a remainder by its size.
    record.voices.resize(static_cast<size_t>(playBuffers > 0 ? playBuffers : 1));
    std::lock_guard lock(AudioMutex());
    auto& sounds = detail::Sounds();
    // The lowest free slot is reused: after deleting handle 1 of 0 to 2, the next load returns 1
    // again.
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (!sounds[i].used) {
            sounds[i] = std::move(record);
            return static_cast<SoundHandle>(i);
        }
    }
    sounds.push_back(std::move(record));
    return static_cast<SoundHandle>(sounds.size() - 1);
}

int SetSoundVolume(int volume, SoundHandle sound) {
    std::lock_guard lock(AudioMutex());
    detail::SoundRecord* record = detail::Find(sound);
    if (!record) return -1;
    // 255 is full volume, since the mixer multiplies by this and divides by 255; a request for 300
    // becomes 255.
    record->volume = std::clamp(volume, 0, 255);
    return 0;
}

int PlaySound(SoundHandle sound, int playMode, bool fromStart) {
    std::lock_guard lock(AudioMutex());
    detail::SoundRecord* record = detail::Find(sound);
    if (!record) return -1;
    int count = static_cast<int>(record->voices.size());
    // Fresh plays take the voices in turn, so with three voices the fourth play restarts voice 0
    // even if it is still sounding.
    int index = record->nextVoice;
    // Resuming continues the voice that played last, where it stopped.
    bool resume = !fromStart && record->lastVoice >= 0;
    if (resume) index = record->lastVoice;
    detail::Voice& voice = record->voices[static_cast<size_t>(index)];
    const detail::SoundSamples& samples = *record->samples;
    // A resumed voice is rewound only if it had reached the end of complete samples. While
    // decoding goes on, it keeps its place and waits there.
    if (!resume || (samples.complete && voice.position >= samples.frames)) voice.position = 0;
    voice.playing = !samples.complete || samples.frames > 0;
    voice.loop = playMode == PlayLoop;
    record->lastVoice = index;
    if (!resume) record->nextVoice = (index + 1) % count;
    return 0;
}

int StopSound(SoundHandle sound) {
    std::lock_guard lock(AudioMutex());
    detail::SoundRecord* record = detail::Find(sound);
    if (!record) return -1;
    // Positions stay as they are, which lets PlaySound resume later.
    for (auto& voice : record->voices) voice.playing = false;
    return 0;
}

int IsSoundPlaying(SoundHandle sound) {
    std::lock_guard lock(AudioMutex());
    detail::SoundRecord* record = detail::Find(sound);
    if (!record) return -1;
    // A voice waiting for its decoder counts as playing.
    for (const auto& voice : record->voices)
        if (voice.playing) return 1;
    return 0;
}

int SetSoundLoopPoint(int loopMs, SoundHandle sound) {
    std::lock_guard lock(AudioMutex());
    detail::SoundRecord* record = detail::Find(sound);
    if (!record) return -1;
    // Widened to 64 bits before multiplying so long times do not overflow. 1500 ms gives one and a
    // half times kAudioRate frames; a point past the end makes the mixer loop to frame 0.
    record->loopFrame = static_cast<std::int64_t>(std::max(loopMs, 0)) * kAudioRate / 1000;
    return 0;
}

int DeleteHandle(SoundHandle sound) {
    std::lock_guard lock(AudioMutex());
    detail::SoundRecord* record = detail::Find(sound);
    if (!record) return -1;
    // Flagged before the record is reset, because the reset drops the table's reference to the
    // samples.
    record->samples->abandoned = true;
    *record = detail::SoundRecord{};
    return 0;
}

}  // namespace kit
