// Everything a program of the desktop may call: the public face of the platform layer.
#pragma once

#include "win16/types.h"

#if __has_include("win16/kernel.h")
#include "win16/kernel.h"
#endif
#if __has_include("win16/gdi.h")
#include "win16/gdi.h"
#endif
#if __has_include("win16/gdi_text.h")
#include "win16/gdi_text.h"
#endif
#if __has_include("win16/metafile.h")
#include "win16/metafile.h"
#endif
#if __has_include("win16/dos.h")
#include "win16/dos.h"
#endif
#if __has_include("win16/user.h")
#include "win16/user.h"
#endif
#if __has_include("win16/controls.h")
#include "win16/controls.h"
#endif
#if __has_include("win16/resource.h")
#include "win16/resource.h"
#endif
#if __has_include("win16/dialogs.h")
#include "win16/dialogs.h"
#endif
#if __has_include("win16/session.h")
#include "win16/session.h"
#endif
#if __has_include("win16/shell.h")
#include "win16/shell.h"
#endif
