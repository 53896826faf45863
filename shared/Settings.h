// The system's built-in settings, shared by START and LEVMENU so that both carry the same values.
#pragma once

namespace settings {

// The four characters that START writes at the head of the launch argument and LEVMENU checks.
// Codes above 32 only: a blank or control character would split the argument.
inline constexpr char LaunchToken[] = "TwK7";

// The publisher's web host, without scheme or path.
inline constexpr char HomePageHost[] = "www.tarnwick.example";

// The publisher's contact e-mail address and fax number, shown in the read-me text and the about box.
inline constexpr char ContactMail[] = "info@tarnwick.example";
inline constexpr char ContactFax[] = "+45 70 00 00 00";

}  // namespace settings
