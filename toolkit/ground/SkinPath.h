#pragma once

namespace SkinKit {

// True for a path that reaches another machine or a device instead of a file of this one: UNC
// paths (\\host\share, //host/share, in any mix of slashes), the \\?\, \\.\ and \??\ namespaces,
// and whatever the system's own path rules turn into one of them, such as a relative path under
// a network current folder or a DOS device name like NUL or COM1. Opening such a path can send
// the user's credentials to any host, so nothing a skin names is ever read from one.
bool IsNetworkOrDevicePath(const wchar_t* path);

// True for a name that stays inside the folder or archive it is looked up in: relative, without
// a drive, root, stream or parent step.
bool IsNameInsideSkin(const wchar_t* name);

}  // namespace SkinKit
