# Read by CTest before a folder's tests: they play through SDL's dummy driver unless
# told otherwise. (Not a test's ENVIRONMENT property: test discovery keeps only the
# first entry of that list.)
if(NOT DEFINED ENV{SDL_AUDIODRIVER})
  set(ENV{SDL_AUDIODRIVER} dummy)
endif()
