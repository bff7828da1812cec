#!/usr/bin/python3
"""GStreamer's RTSP server with one mount per stream shape the RTSP client meets.

    gst_rtsp_server.py [--address 127.0.0.1] [--port 0] [--auth none|basic|digest|both]
                       [--user admin] [--password 12345] [--gop 10] [--fps 10]
                       [--width 320] [--height 240] [--pattern ball] [--quantizer 30]
                       [--clock TEXT] [--fua-mtu 200] [--shared] [--log-requests]

Mounts (RTP over the RTSP connection only):
    /h264         H.264, parameter sets only in the session description
    /h264-inband  H.264, parameter sets in front of every key frame
    /h264-stap    H.264, units of one access unit aggregated into STAP-A packets
    /h264-fua     H.264 over a small MTU, so that every picture is many FU-A fragments
    /h265         H.265, parameter sets in front of every key frame
    /pcmu         H.264 then G.711 u-law audio
    /pcma         H.264 then G.711 A-law audio
    /audio-first  G.711 u-law audio first in the description, then H.264

With --clock the pictures carry TEXT and the date and time of day at their
top left, as a camera's on-screen display does.

With --log-requests every request received is printed as a line
"REQUEST <method> <session id or ->".

Prints "READY <port>" once it listens and runs until killed or until its
standard input closes. Exits with 77 when GStreamer's RTSP server is missing.
"""
import argparse
import base64
import ctypes
import sys

try:
    import gi
    gi.require_version('Gst', '1.0')
    gi.require_version('GstRtsp', '1.0')
    gi.require_version('GstRtspServer', '1.0')
    from gi.repository import GLib, Gst, GstRtsp, GstRtspServer
except (ImportError, ValueError) as e:
    print('skip: %s' % e, flush=True)
    sys.exit(77)


def video_source(o):
    # One encoder thread and a fixed quantiser: two clients of the same mount
    # then receive the same bytes, which lets a test hold two receivers to
    # each other.
    source = ('videotestsrc is-live=true pattern=%s '
              '! video/x-raw,width=%d,height=%d,framerate=%d/1 ' % (o.pattern, o.width, o.height, o.fps))
    if o.clock is not None:
        source += ('! clockoverlay text="%s" time-format="%%Y-%%m-%%d %%H:%%M:%%S" halignment=left '
                   'valignment=top shaded-background=true font-desc="Sans %d" '
                   % (o.clock.replace('"', "'"), max(8, o.height // 24)))
    return source


def h264(o, pay, parameter_sets_in_band=True, extra=''):
    encoder = ('x264enc tune=zerolatency speed-preset=ultrafast threads=1 pass=quant '
               'quantizer=%d bframes=0 aud=false key-int-max=%d ' % (o.quantizer, o.gop))
    if parameter_sets_in_band:
        form = '! video/x-h264,stream-format=byte-stream,alignment=au '
        interval = -1
        encoder += 'option-string=scenecut=0 '
    else:
        # The encoder repeats its headers unless told otherwise; then only
        # the description's sprop-parameter-sets carry them.
        encoder += 'option-string=repeat-headers=0:scenecut=0 '
        form = '! video/x-h264,stream-format=avc,alignment=au '
        interval = 0
    return (video_source(o) + '! ' + encoder + form +
            '! rtph264pay name=%s pt=96 config-interval=%d %s ' % (pay, interval, extra))


def h265(o, pay):
    return (video_source(o) +
            '! x265enc tune=zerolatency speed-preset=ultrafast key-int-max=%d '
            'option-string="frame-threads=1:pools=none:qp=%d:open-gop=0:scenecut=0" '
            '! video/x-h265,stream-format=byte-stream,alignment=au '
            '! rtph265pay name=%s pt=96 config-interval=-1 ' % (o.gop, o.quantizer, pay))


def g711(encoder, payloader, pay, pt):
    return ('audiotestsrc is-live=true wave=sine ! audio/x-raw,rate=8000,channels=1 '
            '! %s ! %s name=%s pt=%d ' % (encoder, payloader, pay, pt))


def mounts(o):
    return {
        '/h264': h264(o, 'pay0', parameter_sets_in_band=False),
        '/h264-inband': h264(o, 'pay0'),
        '/h264-stap': h264(o, 'pay0', extra='aggregate-mode=max-stap'),
        '/h264-fua': h264(o, 'pay0', extra='mtu=%d' % o.fua_mtu),
        '/h265': h265(o, 'pay0'),
        '/pcmu': h264(o, 'pay0') + g711('mulawenc', 'rtppcmupay', 'pay1', 0),
        '/pcma': h264(o, 'pay0') + g711('alawenc', 'rtppcmapay', 'pay1', 8),
        '/audio-first': g711('mulawenc', 'rtppcmupay', 'pay0', 0) + h264(o, 'pay1'),
    }


def set_both_methods(auth):
    """Basic and Digest together: a combination the Python enum cannot carry,
    so it goes to the C function directly."""
    capsule_pointer = ctypes.pythonapi.PyCapsule_GetPointer
    capsule_pointer.restype = ctypes.c_void_p
    capsule_pointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
    lib = ctypes.CDLL('libgstrtspserver-1.0.so.0')
    lib.gst_rtsp_auth_set_supported_methods.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.gst_rtsp_auth_set_supported_methods(capsule_pointer(auth.__gpointer__, None),
                                            int(GstRtsp.RTSPAuthMethod.BASIC) |
                                            int(GstRtsp.RTSPAuthMethod.DIGEST))


def make_auth(o):
    if o.auth == 'none':
        return None
    auth = GstRtspServer.RTSPAuth()
    token = GstRtspServer.RTSPToken()
    token.set_string('media.factory.role', 'viewer')
    if o.auth in ('basic', 'both'):
        basic = base64.b64encode(('%s:%s' % (o.user, o.password)).encode()).decode()
        auth.add_basic(basic, token)
    if o.auth in ('digest', 'both'):
        auth.add_digest(o.user, o.password, token)
    if o.auth == 'both':
        set_both_methods(auth)
    else:
        auth.set_supported_methods({'basic': GstRtsp.RTSPAuthMethod.BASIC,
                                    'digest': GstRtsp.RTSPAuthMethod.DIGEST}[o.auth])
    return auth


def viewer_permissions():
    permissions = GstRtspServer.RTSPPermissions()
    permissions.add_permission_for_role('viewer', 'media.factory.access', True)
    permissions.add_permission_for_role('viewer', 'media.factory.construct', True)
    return permissions


def log_requests(server):
    """One line per request on standard output, so that a test can see the
    keep-alives its client sends, and "CLOSED" when a client's connection
    ends."""
    def on_request(_client, context, method):
        session = context.request.get_header(GstRtsp.RTSPHeaderField.SESSION, 0)
        found = session[0] == GstRtsp.RTSPResult.OK if isinstance(session, tuple) else False
        print('REQUEST %s %s' % (method, session[1] if found else '-'), flush=True)

    def on_client(_server, client):
        for signal, method in (('options-request', 'OPTIONS'), ('describe-request', 'DESCRIBE'),
                               ('setup-request', 'SETUP'), ('play-request', 'PLAY'),
                               ('teardown-request', 'TEARDOWN')):
            client.connect(signal, on_request, method)
        # A client that goes without a TEARDOWN is seen by its connection
        # closing.
        client.connect('closed', lambda _client: print('CLOSED', flush=True))

    server.connect('client-connected', on_client)


def parse_options(argv):
    p = argparse.ArgumentParser()
    p.add_argument('--address', default='127.0.0.1')
    p.add_argument('--port', default='0')
    p.add_argument('--auth', choices=['none', 'basic', 'digest', 'both'], default='none')
    p.add_argument('--user', default='admin')
    p.add_argument('--password', default='12345')
    p.add_argument('--gop', type=int, default=10)
    p.add_argument('--fps', type=int, default=10)
    p.add_argument('--width', type=int, default=320)
    p.add_argument('--height', type=int, default=240)
    p.add_argument('--pattern', default='ball', help="videotestsrc's pattern")
    p.add_argument('--quantizer', type=int, default=30)
    p.add_argument('--clock', metavar='TEXT',
                   help='draw TEXT and the date and time of day into the pictures (clockoverlay)')
    p.add_argument('--fua-mtu', type=int, default=200)
    p.add_argument('--log-requests', action='store_true',
                   help='print "REQUEST <method> <session or ->" for every request '
                        'and "CLOSED" for every connection that ends')
    p.add_argument('--shared', action='store_true',
                   help='one pipeline per mount for all clients')
    return p.parse_args(argv)


def main():
    o = parse_options(sys.argv[1:])
    Gst.init(None)
    if o.clock is not None and Gst.ElementFactory.find('clockoverlay') is None:
        # Without Pango's elements (gstreamer1.0-x) every client would be refused.
        print('warning: no clockoverlay, the pictures go without the clock', file=sys.stderr, flush=True)
        o.clock = None
    server = GstRtspServer.RTSPServer()
    server.set_address(o.address)
    server.set_service(o.port)
    if o.log_requests:
        log_requests(server)
    auth = make_auth(o)
    if auth is not None:
        server.set_auth(auth)
    for path, launch in mounts(o).items():
        factory = GstRtspServer.RTSPMediaFactory()
        factory.set_launch('( %s)' % launch)
        factory.set_shared(o.shared)
        factory.set_protocols(GstRtsp.RTSPLowerTrans.TCP)
        if auth is not None:
            factory.set_permissions(viewer_permissions())
        server.get_mount_points().add_factory(path, factory)
    if server.attach(None) == 0:
        print('skip: cannot listen on %s:%s' % (o.address, o.port), flush=True)
        sys.exit(77)
    print('READY %d' % server.get_bound_port(), flush=True)
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_HUP | GLib.IO_IN | GLib.IO_ERR,
                      lambda *_: loop.quit())
    loop.run()


if __name__ == '__main__':
    main()
