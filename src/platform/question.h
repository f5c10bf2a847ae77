#pragma once

enum class Answer { Yes, No, Cancel, Failed };

// Asks "Run in fullscreen?" in a small modal window captioned "Answer me!".
// Y or Enter answers Yes, N answers No, Esc or closing the window Cancel.
Answer askFullScreen();
