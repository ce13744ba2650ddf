/** @file
 * Linkage and visibility of the library's exported functions.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_EXPORT_H
#define VZDECODE_EXPORT_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(VZDECODE_BUILDING)
/** Marks every exported function. On Windows: exported from the DLL while
 * it is built, imported from it by callers, and nothing for programs that
 * link the library's objects themselves (VZDECODE_STATIC). Elsewhere the
 * library is compiled with hidden visibility, so nothing else leaves it;
 * empty for callers. */
#define VZ_API __declspec(dllexport)
#elif defined(VZDECODE_STATIC)
#define VZ_API
#else
#define VZ_API __declspec(dllimport)
#endif
#elif defined(VZDECODE_BUILDING) && defined(__GNUC__)
#define VZ_API __attribute__((visibility("default")))
#else
#define VZ_API
#endif

#ifdef __cplusplus
/** Exported functions never throw: `noexcept` for C++ callers. */
#define VZ_NOEXCEPT noexcept
/** Opens the C linkage block of a header (`extern "C"` for C++). */
#define VZ_BEGIN_DECLS extern "C" {
/** Closes the block VZ_BEGIN_DECLS opened. */
#define VZ_END_DECLS }
#else
#define VZ_NOEXCEPT
#define VZ_BEGIN_DECLS
#define VZ_END_DECLS
#endif

#endif
