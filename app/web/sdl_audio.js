// SDL's browser audio calls emscripten's autoResumeAudioContext and dynCall from its own
// JavaScript, which the linker does not see: this entry brings them into the page's code.
mergeInto(LibraryManager.library, {
  tavro_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  tavro_sdl_audio_deps: function () {},
});
