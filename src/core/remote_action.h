// What a paired phone may ask of the clock. Each is the command of a key, run
// by the same dispatcher on the window's thread; the last, message, sets the
// message to the room from the request's body, as the laptop's dialog does.
#pragma once

enum class RemoteAction { start_pause, longer, shorter, next_round, forward, abort, message };
constexpr int REMOTE_ACTION_COUNT = 7;

// The word of each after "/bediening/" in a control request's path, in the
// order of the enum. "/bediening/controle" asks only whether a phone is paired.
constexpr const char* REMOTE_ACTION_WORDS[REMOTE_ACTION_COUNT] = {"start", "langer", "korter",
                                                                  "volgende", "vooruit", "afbreken",
                                                                  "bericht"};
constexpr const char* REMOTE_PATH_PREFIX = "/bediening/";
constexpr const char* REMOTE_CHECK_WORD = "controle";
// The request header that carries the secret; never a cookie, so no other
// site can make a browser send it.
constexpr const char* REMOTE_SECRET_HEADER = "X-Bediening";
// The link a phone is paired with holds the secret in its fragment, after
// this, so it reaches no server log or Referer: http://host:port/#bediening=...
constexpr const char* REMOTE_FRAGMENT_KEY = "bediening";
// 128 bits, written as 32 lowercase hex digits.
constexpr int REMOTE_SECRET_BYTES = 16;
constexpr int REMOTE_SECRET_CHARS = 2 * REMOTE_SECRET_BYTES;
