from cmsdecrypt import *  # noqa: F401,F403
