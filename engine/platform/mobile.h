#pragma once
// Whether this build is for phones and tablets: Android builds, and any build compiled with
// TAVRO_MOBILE defined. Decided when the book is compiled, not at run time.

namespace eng::platform {

#if defined(__ANDROID__) || defined(TAVRO_MOBILE)
inline constexpr bool IS_MOBILE = true;
#else
inline constexpr bool IS_MOBILE = false;
#endif

}  // namespace eng::platform
