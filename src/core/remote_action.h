// What a paired phone may ask of the clock. Each is the command of a key, run
// by the same dispatcher on the window's thread; the last, message, sets the
// message to the room from the request's body, as the laptop's dialog does.
#pragma once

enum class RemoteAction { start_pause, longer, shorter, next_round, forward, abort, undo, message };
constexpr int REMOTE_ACTION_COUNT = 8;

// The word of each after "/bediening/" in a control request's path, in the
// order of the enum. "/bediening/controle" asks only whether a phone is paired.
constexpr const char* REMOTE_ACTION_WORDS[REMOTE_ACTION_COUNT] = {"start", "langer", "korter",
                                                                  "volgende", "vooruit", "afbreken",
                                                                  "ongedaan", "bericht"};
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

// What the clock decided about a command, on the window's thread; the phone
// is answered 204 for done, 409 with the reason for any other.
enum class RemoteOutcome { done, box_open, saving, nothing_to_undo, text_refused };
constexpr int REMOTE_OUTCOME_COUNT = 5;
// The reason of each refusal, in the order of the enum ("" for done), as the
// phone shows it.
constexpr const char* REMOTE_OUTCOME_TEXTS[REMOTE_OUTCOME_COUNT] = {
    "", "Niet uitgevoerd: op de laptop staat een venster open", "Niet uitgevoerd: de klok slaat het script op",
    "Niet uitgevoerd: er is niets om ongedaan te maken", "Niet uitgevoerd: de klok weigert deze tekst"};
// How long a command's answer waits for the clock's decision; after that the
// phone hears only that the command was received (202).
constexpr int REMOTE_ANSWER_WAIT_MS = 1000;
