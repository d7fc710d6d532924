// The ALSA entry points the speaker calls, opened from the shared library on the first call
// rather than linked: a program whose sound is off or the bell never loads ALSA. Without the
// library every call fails as a missing device does.
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cerrno>

namespace {

void* library() {
  static void* const handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  return handle;
}

// The library's own function of that name, or nullptr; looked up once for each.
template <typename Function>
Function* entry(const char* name) {
  void* const handle = library();
  return handle == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(handle, name));
}

constexpr int missing = -ENODEV;

}  // namespace

extern "C" {

int snd_lib_error_set_handler(snd_lib_error_handler_t handler) {
  static auto* const call = entry<decltype(snd_lib_error_set_handler)>("snd_lib_error_set_handler");
  return call != nullptr ? call(handler) : missing;
}

int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
  static auto* const call = entry<decltype(snd_pcm_open)>("snd_pcm_open");
  return call != nullptr ? call(pcm, name, stream, mode) : missing;
}

int snd_pcm_set_params(snd_pcm_t* pcm, snd_pcm_format_t format, snd_pcm_access_t access, unsigned int channels,
                       unsigned int rate, int softResample, unsigned int latency) {
  static auto* const call = entry<decltype(snd_pcm_set_params)>("snd_pcm_set_params");
  return call != nullptr ? call(pcm, format, access, channels, rate, softResample, latency) : missing;
}

int snd_pcm_get_params(snd_pcm_t* pcm, snd_pcm_uframes_t* bufferSize, snd_pcm_uframes_t* periodSize) {
  static auto* const call = entry<decltype(snd_pcm_get_params)>("snd_pcm_get_params");
  return call != nullptr ? call(pcm, bufferSize, periodSize) : missing;
}

int snd_pcm_close(snd_pcm_t* pcm) {
  static auto* const call = entry<decltype(snd_pcm_close)>("snd_pcm_close");
  return call != nullptr ? call(pcm) : missing;
}

int snd_pcm_drop(snd_pcm_t* pcm) {
  static auto* const call = entry<decltype(snd_pcm_drop)>("snd_pcm_drop");
  return call != nullptr ? call(pcm) : missing;
}

int snd_pcm_prepare(snd_pcm_t* pcm) {
  static auto* const call = entry<decltype(snd_pcm_prepare)>("snd_pcm_prepare");
  return call != nullptr ? call(pcm) : missing;
}

snd_pcm_sframes_t snd_pcm_writei(snd_pcm_t* pcm, const void* buffer, snd_pcm_uframes_t size) {
  static auto* const call = entry<decltype(snd_pcm_writei)>("snd_pcm_writei");
  return call != nullptr ? call(pcm, buffer, size) : missing;
}

int snd_pcm_recover(snd_pcm_t* pcm, int error, int silent) {
  static auto* const call = entry<decltype(snd_pcm_recover)>("snd_pcm_recover");
  return call != nullptr ? call(pcm, error, silent) : missing;
}

}  // extern "C"
