/* Linkage and visibility of the library's exported functions. */
#ifndef VZDECODE_EXPORT_H
#define VZDECODE_EXPORT_H

#include <stddef.h>
#include <stdint.h>

/* VZ_API marks every exported function; the library is compiled with hidden
 * visibility, so nothing else leaves it. */
#if defined(VZDECODE_BUILDING) && defined(__GNUC__)
#define VZ_API __attribute__((visibility("default")))
#else
#define VZ_API
#endif

/* Exported functions never throw. */
#ifdef __cplusplus
#define VZ_NOEXCEPT noexcept
#define VZ_BEGIN_DECLS extern "C" {
#define VZ_END_DECLS }
#else
#define VZ_NOEXCEPT
#define VZ_BEGIN_DECLS
#define VZ_END_DECLS
#endif

#endif
